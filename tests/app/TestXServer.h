#pragma once

#include "tests/support/StartedProgram.h"

#include <filesystem>
#include <memory>
#include <string>

namespace velorin::testing {

// An Xvfb of its own on a free display number, which lets in only clients that present its
// cookie (so that a refused connection can be tested too).
class TestXServer {
public:
    // Starts Xvfb, keeping its files in `directory`; throws if it does not come up.
    explicit TestXServer(const std::filesystem::path& directory);
    ~TestXServer();
    TestXServer(const TestXServer&) = delete;
    TestXServer& operator=(const TestXServer&) = delete;

    static bool available();  // whether Xvfb is installed

    const std::string& display() const { return display_; }
    // An Xauthority file with the server's cookie, for XAUTHORITY.
    const std::filesystem::path& cookieFile() const { return cookieFile_; }
    // Whether a mapped top-level window with this title is on the screen.
    bool showsWindow(const std::string& title) const;

private:
    std::filesystem::path cookieFile_;
    std::string cookie_;
    std::unique_ptr<StartedProgram> server_;
    std::string display_;
};

}  // namespace velorin::testing
