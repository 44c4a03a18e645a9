/*
 * Runs a private Xvfb for tests and asks it which windows it shows. The constructor writes a
 * random cookie to a file, starts the server with that file and waits until it reports its display
 * number. showsWindow then connects as a client with the same cookie and looks through the root
 * window's children. Cookie and display number are set during construction and only read
 * afterwards, and each query opens and closes a connection of its own.
 */
#include "TestXServer.h"

#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>
#include <thread>

namespace velorin::testing {
namespace {

constexpr std::string_view cookieKind = "MIT-MAGIC-COOKIE-1";

// An Xauthority field is a two-byte length, high byte first, and then the bytes: the 18 characters
// of cookieKind go out as 0x00 0x12 and the text. Lengths above 65535 do not fit.
void writeCounted(std::ofstream& out, std::string_view bytes) {
    out.put(static_cast<char>(bytes.size() >> 8));
    out.put(static_cast<char>(bytes.size() & 0xff));
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// One Xauthority entry for any address and any display (family FamilyWild, no display number),
// which both the server's -auth and a client's XAUTHORITY accept.
void writeCookieFile(const std::filesystem::path& file, const std::string& cookie) {
    std::ofstream out(file, std::ios::binary);
    out.put(static_cast<char>(0xff));
    out.put(static_cast<char>(0xff));
    // Address and display number are empty but still need their zero lengths, or a reader would
    // take the kind for the address.
    writeCounted(out, "");
    writeCounted(out, "");
    writeCounted(out, cookieKind);
    writeCounted(out, cookie);
}

// The 16 raw bytes may include zeros, so the cookie must be used with its size and not as a
// terminated string.
std::string randomCookie() {
    std::random_device random;
    std::string cookie(16, '\0');
    for (char& byte : cookie) byte = static_cast<char>(random() & 0xff);
    return cookie;
}

using Connection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;

// xcb hands over replies as malloc'ed memory that the caller frees. A null reply, from a failed
// request, stays null for the caller to test.
template <typename Reply>
std::unique_ptr<Reply, decltype(&std::free)> owned(Reply* reply) {
    return {reply, &std::free};
}

bool isMappedWithTitle(xcb_connection_t* connection, xcb_window_t window, const std::string& title) {
    const auto attributes =
        owned(xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) return false;
    // The 256 counts four-byte units, so at most 1024 bytes of title are read and a longer title
    // cannot match. The value has no terminator, hence the explicit length below.
    const auto name = owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
        nullptr));
    if (!name) return false;
    const std::string_view value(static_cast<const char*>(xcb_get_property_value(name.get())),
                                 static_cast<std::size_t>(xcb_get_property_value_length(name.get())));
    return value == title;
}

}  // namespace

TestXServer::TestXServer(const std::filesystem::path& directory)
    : cookieFile_(directory / "cookie"), cookie_(randomCookie()) {
    writeCookieFile(cookieFile_, cookie_);
    // Xvfb picks a free display number itself and writes it to the given descriptor. Without
    // -noreset it would reset whenever its last client goes, refusing connections meanwhile.
    server_ = std::make_unique<StartedProgram>(
        std::vector<std::string>{"Xvfb", "-displayfd", "1", "-auth", cookieFile_.string(), "-noreset", "-nolisten",
                                 "tcp", "-screen", "0", "1024x768x24"},
        std::vector<EnvironmentChange>{}, directory, directory);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        const std::string number = server_->output();
        // The newline shows that the number is complete: without it "1" could be taken from a
        // half-written "12". From "12\n" the display becomes ":12".
        if (!number.empty() && number.back() == '\n') {
            display_ = ":" + number.substr(0, number.size() - 1);
            return;
        }
        if (server_->waitForEnd(std::chrono::milliseconds(20))) break;
    }
    throw std::runtime_error("Xvfb did not start: " + server_->errors());
}

TestXServer::~TestXServer() = default;

bool TestXServer::available() {
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "";
    while (!folders.empty()) {
        const std::string_view folder = folders.substr(0, folders.find(':'));
        // For "/a:/b" the first round removes three characters and leaves "/b"; the last folder
        // has no colon after it, so min keeps the removal within the text.
        folders.remove_prefix(std::min(folders.size(), folder.size() + 1));
        if (!folder.empty() && access((std::filesystem::path(folder) / "Xvfb").c_str(), X_OK) == 0) return true;
    }
    return false;
}

bool TestXServer::showsWindow(const std::string& title) const {
    xcb_auth_info_t auth{static_cast<int>(cookieKind.size()), const_cast<char*>(cookieKind.data()),
                         static_cast<int>(cookie_.size()), const_cast<char*>(cookie_.data())};
    const Connection connection(xcb_connect_to_display_with_auth_info(display_.c_str(), &auth, nullptr),
                                &xcb_disconnect);
    // A failed connect still returns a connection object, which has to be asked for its error and
    // disconnected all the same.
    if (xcb_connection_has_error(connection.get()))
        throw std::runtime_error("cannot connect to the test's X server " + display_);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data->root;
    const auto tree = owned(xcb_query_tree_reply(connection.get(), xcb_query_tree(connection.get(), root), nullptr));
    if (!tree) return false;
    // The children lie inside the reply, so tree must outlive the loop.
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        if (isMappedWithTitle(connection.get(), children[i], title)) return true;
    }
    return false;
}

}  // namespace velorin::testing
