/*
 * Runs a program to its end and gathers its exit status and both output streams. The forms build
 * on each other: the one with input wraps the program in a shell command, the one with a settings
 * directory adds the environment, and the first does the work. That one makes a temporary
 * directory, lets a StartedProgram write its output there, and reads the files back before
 * removing the directory.
 */
#include "tests/support/RunProcess.h"

#include "tests/support/FileBytes.h"

#include <stdlib.h>
#include <unistd.h>

#include <stdexcept>

namespace velorin::testing {

void printArguments(const Arguments& arguments, std::ostream* out) {
    for (const std::string& argument : arguments) *out << "'" << argument << "' ";
}

ProcessResult runProcess(const Arguments& command, const std::vector<EnvironmentChange>& changes,
                         const std::filesystem::path& workingDirectory) {
    std::string outputTemplate = (std::filesystem::temp_directory_path() / "velorin-process-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so the string must be writable and holds the
    // real path afterwards.
    if (!mkdtemp(outputTemplate.data()))
        throw std::runtime_error("cannot make a directory for the output of " + command.front());
    const std::filesystem::path outputDirectory(outputTemplate);

    ProcessResult result;
    {
        StartedProgram started(command, changes, workingDirectory, outputDirectory);
        const Ending ending = started.waitForEnd();
        // A program killed by a signal has no exit status, so it is reported as -1, which no
        // normal exit can give.
        result.status = ending.exited ? ending.status : -1;
        result.out = started.output();
        result.err = started.errors();
    }
    std::filesystem::remove_all(outputDirectory);
    return result;
}

ProcessResult runProcess(const std::filesystem::path& program, const Arguments& arguments,
                         const std::filesystem::path& workingDirectory, const std::filesystem::path& configDirectory,
                         const std::vector<EnvironmentChange>& changes) {
    Arguments command{program.string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<EnvironmentChange> environment{{"XDG_CONFIG_HOME", configDirectory.string()},
                                               {"XDG_CONFIG_DIRS", configDirectory.string()}};
    environment.insert(environment.end(), changes.begin(), changes.end());
    return runProcess(command, environment, workingDirectory);
}

ProcessResult runProcessWithInput(const std::filesystem::path& program, const Arguments& arguments,
                                  const std::string& input, const std::filesystem::path& workingDirectory,
                                  const std::filesystem::path& configDirectory) {
    std::string inputTemplate = (std::filesystem::temp_directory_path() / "velorin-input-XXXXXX").string();
    const int descriptor = mkstemp(inputTemplate.data());
    if (descriptor < 0) throw std::runtime_error("cannot make a file for the input of " + program.string());
    // Only the name of the new file is needed from here on: writeBytes and the shell each open it
    // by path.
    close(descriptor);
    writeBytes(inputTemplate, input);

    // The shell gives the program the file as its standard input and then becomes the program.
    Arguments command{"-c", "exec \"$0\" \"$@\" < \"$VELORIN_TEST_INPUT\"", program.string()};
    // After "-c" and the script, the shell takes the next word as $0 and the rest as "$@", so
    // arguments with spaces or quotes reach the program unchanged.
    command.insert(command.end(), arguments.begin(), arguments.end());
    ProcessResult result =
        runProcess("/bin/sh", command, workingDirectory, configDirectory, {{"VELORIN_TEST_INPUT", inputTemplate}});
    std::filesystem::remove(inputTemplate);
    return result;
}

}  // namespace velorin::testing
