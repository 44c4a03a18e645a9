// velorin-start-bench: a second start of Velorin until the running program's window is the
// active one, on an X display with a window manager and a session bus (bench/README.md).
//
//     scripts/on-xvfb dbus-run-session -- velorin-start-bench VELORIN DICTIONARY_FOLDER [SAMPLES]
//
// The first Velorin is started in the folder with its launcher and the Zazaki–Turkish window open.
// Each sample makes the other window active (as a pager asks, untimed), then runs a second
// start and times it from just before its exec until the window manager names the asked window
// the active one (_NET_ACTIVE_WINDOW on the root window, watched for its change): the hand-over,
// the running program's raise and the window manager's answer. The second start's own exit is
// timed too.

#include "bench/TextTable.h"
#include "bench/Timing.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using velorin::bench::Duration;

constexpr double targetSeconds = 0.1;
constexpr auto patience = std::chrono::seconds(10);

template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

class Display {
public:
    Display() : connection_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(connection_) != 0) throw std::runtime_error("no X display");
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &events);
        xcb_flush(connection_);
        activeWindow_ = atom("_NET_ACTIVE_WINDOW");
    }
    ~Display() { xcb_disconnect(connection_); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // The managed window of that title, waiting for it to come.
    xcb_window_t window(const std::string& title) {
        const Clock::time_point end = Clock::now() + patience;
        while (Clock::now() < end) {
            for (const xcb_window_t window : property32(root_, atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW))
                if (name(window) == title) return window;
            usleep(20'000);
        }
        throw std::runtime_error("no window " + title);
    }

    xcb_window_t active() {
        const std::vector<std::uint32_t> value = property32(root_, activeWindow_, XCB_ATOM_WINDOW);
        return value.empty() ? XCB_NONE : value.front();
    }

    // Asks the window manager to activate the window, as a pager does, and waits until it has.
    void activate(xcb_window_t window) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = activeWindow_;
        event.data.data32[0] = 2;  // asked by a pager
        xcb_send_event(connection_, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&event));
        xcb_flush(connection_);
        waitUntilActive(window);
    }

    // Returns once the window is the active one, reading the root window's property changes.
    void waitUntilActive(xcb_window_t window) {
        const Clock::time_point end = Clock::now() + patience;
        while (active() != window) {
            if (Clock::now() > end) throw std::runtime_error("the window did not become active");
            Owned<xcb_generic_event_t> event(xcb_wait_for_event(connection_), &std::free);
            if (!event) throw std::runtime_error("the X connection broke");
        }
    }

private:
    xcb_atom_t atom(const char* name) {
        const Owned<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(connection_,
                                  xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
                                  nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    std::vector<std::uint32_t> property32(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
        const Owned<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(connection_, xcb_get_property(connection_, 0, window, property, type, 0, 1024),
                                   nullptr),
            &std::free);
        if (!reply || reply->format != 32) return {};
        const auto* items = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
        return {items, items + xcb_get_property_value_length(reply.get()) / 4};
    }

    std::string name(xcb_window_t window) {
        const Owned<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(
                connection_,
                xcb_get_property(connection_, 0, window, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 0, 256), nullptr),
            &std::free);
        if (!reply) return {};
        return {static_cast<const char*>(xcb_get_property_value(reply.get())),
                static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
    }

    xcb_connection_t* connection_;
    xcb_window_t root_ = XCB_NONE;
    xcb_atom_t activeWindow_ = XCB_ATOM_NONE;
};

pid_t spawn(const std::vector<std::string>& command) {
    std::vector<char*> arguments;
    arguments.reserve(command.size() + 1);
    for (const std::string& argument : command) arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, arguments.front(), nullptr, nullptr, arguments.data(), environ) != 0)
        throw std::runtime_error("cannot start " + command.front());
    return child;
}

int waitFor(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Samples {
    std::vector<Duration> raised;
    std::vector<Duration> exited;
};

// Times one kind of second start: `from` active before, `to` active after.
Samples timeStarts(Display& display, const std::vector<std::string>& command, xcb_window_t from, xcb_window_t to,
                   int count) {
    Samples samples;
    for (int i = 0; i < count; ++i) {
        display.activate(from);
        const Clock::time_point start = Clock::now();
        const pid_t second = spawn(command);
        display.waitUntilActive(to);
        const Clock::time_point raised = Clock::now();
        if (waitFor(second) != 0) throw std::runtime_error("a second start failed");
        samples.raised.push_back(raised - start);
        samples.exited.push_back(Clock::now() - start);
    }
    return samples;
}

std::string milliseconds(Duration duration) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", duration.count() * 1000);
    return text;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3 || argc > 4) {
        std::cerr << "usage: velorin-start-bench VELORIN DICTIONARY_FOLDER [SAMPLES]\n";
        return 64;
    }
    const std::string program = argv[1];
    const int count = argc == 4 ? std::atoi(argv[3]) : 30;
    try {
        if (std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr) throw std::runtime_error("no session bus");
        if (chdir(argv[2]) != 0) throw std::runtime_error(std::string("no folder ") + argv[2]);
        unsetenv("DESKTOP_STARTUP_ID");
        Display display;
        const pid_t first = spawn({program});
        const xcb_window_t launcher = display.window("Velorin");
        if (waitFor(spawn({program, "--window", "zazaki-turkish"})) != 0) throw std::runtime_error("no hand-over");
        const xcb_window_t dictionary = display.window("Velorin  -  Zazaki-Tırki");

        const Samples plain = timeStarts(display, {program}, dictionary, launcher, count);
        const Samples find = timeStarts(display, {program, "--find", "de"}, launcher, dictionary, count);
        kill(first, SIGTERM);
        waitFor(first);

        velorin::bench::TextTable table({{"measure"}, {"median", true}, {"fastest", true}, {"target", true}, {"met"}});
        const auto addRow = [&](const std::string& measure, const std::vector<Duration>& samples, bool hasTarget) {
            const Duration median = velorin::bench::median(samples);
            table.addRow(
                {measure, milliseconds(median), milliseconds(*std::min_element(samples.begin(), samples.end())),
                 hasTarget ? "≤ 100.0 ms" : "", hasTarget ? (median.count() <= targetSeconds ? "yes" : "NO") : ""});
        };
        addRow("second start to the raised window (velorin: the launcher)", plain.raised, true);
        addRow("second start to the raised window (velorin --find de)", find.raised, true);
        addRow("second start to its own exit (velorin)", plain.exited, false);
        addRow("second start to its own exit (velorin --find de)", find.exited, false);
        table.print(std::cout);
        std::cout << count << " samples each, on " << std::getenv("DISPLAY") << '\n';
    } catch (const std::exception& error) {
        std::cerr << "velorin-start-bench: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
