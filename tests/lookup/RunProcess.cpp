/*
 * Runs a program to its end and returns its exit status and both output streams, collected through
 * a temporary directory made for this one run.
 */
#include "RunProcess.h"

#include "tests/support/StartedProgram.h"

#include <cstdlib>
#include <stdexcept>

namespace velorin::testing {

ProcessResult runProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& workingDirectory,
                         const std::filesystem::path& configDirectory,
                         const std::vector<EnvironmentChange>& changes)
{
    std::string outputTemplate = (std::filesystem::temp_directory_path() / "velorin-process-XXXXXX").string();
    // mkdtemp replaces the six X characters in the string itself, so the real directory name can
    // be read from outputTemplate only after this call.
    if (!mkdtemp(outputTemplate.data()))
        throw std::runtime_error("cannot make a directory for the output of " + program.string());
    const std::filesystem::path outputDirectory(outputTemplate);

    std::vector<std::string> command{program.string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    ProcessResult result;
    {
        std::vector<EnvironmentChange> environment{{"XDG_CONFIG_HOME", configDirectory.string()},
                                                   {"XDG_CONFIG_DIRS", configDirectory.string()}};
        environment.insert(environment.end(), changes.begin(), changes.end());
        StartedProgram started(command, environment, workingDirectory, outputDirectory);
        const Ending ending = started.waitForEnd();
        // A program that ended without exiting has no exit status of its own and is reported as
        // -1.
        result.status = ending.exited ? ending.status : -1;
        result.out = started.output();
        result.err = started.errors();
    }
    // The block above has ended, so the output is already read and the StartedProgram destroyed
    // before its directory goes.
    std::filesystem::remove_all(outputDirectory);
    return result;
}

}  // namespace velorin::testing
