#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velorin::testing {

// A change to the environment that a program is started with; no value unsets the variable.
struct EnvironmentChange {
    std::string name;
    std::optional<std::string> value;
};

// How a program ended: with an exit status, or killed by a signal.
struct Ending {
    bool exited = false;
    int status = -1;
    int signal = 0;
};

// A program started in the background in a working directory, with the test's environment
// changed as given (a command without a slash is found on PATH). Its standard output and error
// go to files in outputDirectory, so that it may run as long as it likes; it is killed when this
// object goes, if it still runs.
class StartedProgram {
public:
    StartedProgram(const std::vector<std::string>& command, const std::vector<EnvironmentChange>& changes,
                   const std::filesystem::path& workingDirectory, const std::filesystem::path& outputDirectory);
    ~StartedProgram();
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    // How it ended, if it ended within the limit.
    std::optional<Ending> waitForEnd(std::chrono::milliseconds limit);
    Ending waitForEnd();
    std::string output() const;
    std::string errors() const;

private:
    std::filesystem::path outputDirectory_;
    pid_t id_ = -1;
    std::optional<Ending> ending_;
};

}  // namespace velorin::testing
