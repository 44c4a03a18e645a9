// Asks the Wayland compositor of WAYLAND_DISPLAY for an xdg-activation token, as a launcher does
// before it starts a program, and prints it: what a desktop would hand a start of Velorin in
// XDG_ACTIVATION_TOKEN. Ends with status 1, saying why, when there is no compositor, it offers no
// xdg-activation or it hands out no token.
#include "xdg-activation-v1-client-protocol.h"

#include <wayland-client.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct Session {
    xdg_activation_v1* activation = nullptr;
    std::string token;
    bool done = false;
};

void announced(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
               std::uint32_t /*version*/) {
    if (std::strcmp(interface, xdg_activation_v1_interface.name) != 0) return;
    static_cast<Session*>(data)->activation =
        static_cast<xdg_activation_v1*>(wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1));
}

void withdrawn(void* /*data*/, wl_registry* /*registry*/, std::uint32_t /*name*/) {}

void tokenDone(void* data, xdg_activation_token_v1* /*token*/, const char* token) {
    auto* session = static_cast<Session*>(data);
    session->token = token;
    session->done = true;
}

const wl_registry_listener registryListener{announced, withdrawn};
const xdg_activation_token_v1_listener tokenListener{tokenDone};

int fail(const char* why) {
    std::fprintf(stderr, "ActivationTokenClient: %s\n", why);
    return 1;
}

}  // namespace

int main() {
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) return fail("no Wayland compositor answers");
    Session session;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &session);
    wl_display_roundtrip(display);
    if (session.activation == nullptr) return fail("the compositor offers no xdg_activation_v1");
    xdg_activation_token_v1* token = xdg_activation_v1_get_activation_token(session.activation);
    xdg_activation_token_v1_add_listener(token, &tokenListener, &session);
    xdg_activation_token_v1_commit(token);
    while (!session.done && wl_display_dispatch(display) >= 0) {
    }
    if (!session.done) return fail("the compositor handed out no token");
    std::printf("%s\n", session.token.c_str());
    xdg_activation_token_v1_destroy(token);
    xdg_activation_v1_destroy(session.activation);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return 0;
}
