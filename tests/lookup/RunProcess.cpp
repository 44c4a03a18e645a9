#include "RunProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>

extern char** environ;

namespace velorin::testing {

namespace {

std::string readFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> environmentWith(const std::filesystem::path& configDirectory)
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view variable(*entry);
        if (!variable.starts_with("XDG_CONFIG_HOME=") && !variable.starts_with("XDG_CONFIG_DIRS="))
            environment.emplace_back(variable);
    }
    environment.push_back("XDG_CONFIG_HOME=" + configDirectory.string());
    environment.push_back("XDG_CONFIG_DIRS=" + configDirectory.string());
    return environment;
}

std::vector<char*> pointersTo(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

ProcessResult runProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& workingDirectory,
                         const std::filesystem::path& configDirectory)
{
    std::string outputTemplate = (std::filesystem::temp_directory_path() / "velorin-process-XXXXXX").string();
    if (!mkdtemp(outputTemplate.data()))
        throw std::runtime_error("cannot make a directory for the output of " + program.string());
    const std::filesystem::path outputDirectory(outputTemplate);
    const std::filesystem::path outFile = outputDirectory / "out";
    const std::filesystem::path errFile = outputDirectory / "err";

    // Everything the child needs is prepared before fork, so that it only calls async-signal-safe
    // functions.
    std::vector<std::string> argumentTexts{program.string()};
    argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environmentTexts = environmentWith(configDirectory);
    const std::vector<char*> argv = pointersTo(argumentTexts);
    const std::vector<char*> envp = pointersTo(environmentTexts);
    const std::string directory = workingDirectory.string();

    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("cannot start " + program.string());
    if (child == 0) {
        const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0 ||
            chdir(directory.c_str()) != 0)
            _exit(127);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }

    int waitStatus = 0;
    if (waitpid(child, &waitStatus, 0) != child)
        throw std::runtime_error("lost the process of " + program.string());
    ProcessResult result;
    result.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
    result.out = readFile(outFile);
    result.err = readFile(errFile);
    std::filesystem::remove_all(outputDirectory);
    return result;
}

}  // namespace velorin::testing
