#pragma once

#include "tests/support/StartedProgram.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace velorin::testing {

using Arguments = std::vector<std::string>;

// Writes the arguments, each in single quotes, where a failed case that runs them names itself.
void printArguments(const Arguments& arguments, std::ostream* out);

// How a program that a test ran to its end went.
struct ProcessResult {
    int status = -1;  // the exit status, or -1 when the process did not exit normally
    std::string out;  // standard output
    std::string err;  // standard error
};

// Runs the command (a program without a slash is found on PATH) in the working directory, with
// the test's environment changed as given, and waits for it.
ProcessResult runProcess(const Arguments& command, const std::vector<EnvironmentChange>& changes = {},
                         const std::filesystem::path& workingDirectory = ".");

// Runs the program with the arguments in the working directory and waits for it. The settings
// are read only from configDirectory: it becomes both XDG_CONFIG_HOME and XDG_CONFIG_DIRS, so
// neither the user's nor the system's settings reach the program. `changes` change the
// environment further.
ProcessResult runProcess(const std::filesystem::path& program, const Arguments& arguments,
                         const std::filesystem::path& workingDirectory, const std::filesystem::path& configDirectory,
                         const std::vector<EnvironmentChange>& changes = {});

// The same with `input` as the program's standard input.
ProcessResult runProcessWithInput(const std::filesystem::path& program, const Arguments& arguments,
                                  const std::string& input, const std::filesystem::path& workingDirectory,
                                  const std::filesystem::path& configDirectory);

}  // namespace velorin::testing
