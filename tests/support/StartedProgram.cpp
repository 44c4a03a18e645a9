/*
 * Starts a program with fork and exec and follows it until it ends. The constructor prepares
 * arguments, environment and paths in the parent; the child then only redirects its output,
 * changes directory and executes. Either wait reaps the child and keeps the result in ending_,
 * which later waits and the destructor look at first, because a reaped id may be given to another
 * process. Output goes to files and not pipes, so a program that writes much cannot block on a
 * full pipe.
 */
#include "tests/support/StartedProgram.h"

#include "tests/support/FileBytes.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <thread>

extern char** environ;

namespace velorin::testing {
namespace {

std::vector<std::string> changedEnvironment(const std::vector<EnvironmentChange>& changes) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view variable(*entry);
        // The "=" makes the whole name match: a change to HOME drops "HOME=/x" but keeps
        // "HOMEPAGE=y".
        const bool changed = std::any_of(changes.begin(), changes.end(), [&](const EnvironmentChange& change) {
            return variable.starts_with(change.name + "=");
        });
        if (!changed) environment.emplace_back(variable);
    }
    for (const EnvironmentChange& change : changes) {
        if (change.value) environment.push_back(change.name + "=" + *change.value);
    }
    return environment;
}

// The pointers refer into the given strings, which must stay alive and unchanged while they are
// used. The null at the end is how exec finds the end of the list.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// The exit code and the signal number each have a meaning only after their own test. An exit with
// 3 gives {true, 3, 0}; a death by SIGKILL gives {false, -1, SIGKILL}.
Ending endingOf(int waitStatus) {
    if (WIFEXITED(waitStatus)) return {true, WEXITSTATUS(waitStatus), 0};
    return {false, -1, WIFSIGNALED(waitStatus) ? WTERMSIG(waitStatus) : 0};
}

}  // namespace

StartedProgram::StartedProgram(const std::vector<std::string>& command, const std::vector<EnvironmentChange>& changes,
                               const std::filesystem::path& workingDirectory,
                               const std::filesystem::path& outputDirectory)
    : outputDirectory_(outputDirectory) {
    // Everything the child needs is prepared before fork, so that it only calls async-signal-safe
    // functions.
    std::vector<std::string> arguments = command;
    std::vector<std::string> environment = changedEnvironment(changes);
    const std::vector<char*> argv = pointersTo(arguments);
    const std::vector<char*> envp = pointersTo(environment);
    const std::string outFile = (outputDirectory / "stdout").string();
    const std::string errFile = (outputDirectory / "stderr").string();
    const std::string folder = workingDirectory.string();
    const std::string cannotRun = "cannot run " + command.front() + "\n";
    // The files are there from the start, so that they can be read while the program runs.
    writeBytes(outFile, "");
    writeBytes(errFile, "");

    id_ = fork();
    if (id_ < 0) throw std::runtime_error("cannot start " + command.front());
    if (id_ == 0) {
        // The files are opened before chdir, so a relative outputDirectory still counts from the
        // test's own directory.
        const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0 ||
            chdir(folder.c_str()) != 0)
            _exit(127);
        // execvpe returns only when it fails. The message then lands in the redirected standard
        // error, and _exit leaves without running the parent's exit handlers or flushing its
        // copied buffers.
        execvpe(argv[0], argv.data(), envp.data());
        [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, cannotRun.data(), cannotRun.size());
        _exit(127);
    }
}

StartedProgram::~StartedProgram() {
    if (ending_) return;
    kill(id_, SIGKILL);
    int status = 0;
    // Waiting after the kill reaps the child, so that no zombie stays behind.
    waitpid(id_, &status, 0);
}

std::optional<Ending> StartedProgram::waitForEnd(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!ending_) {
        int status = 0;
        // WNOHANG makes waitpid return 0 while the program runs. The deadline is checked after
        // this call, so even a limit of zero notices a program that has already ended; otherwise
        // the loop tries again every 20 ms.
        const pid_t ended = waitpid(id_, &status, WNOHANG);
        if (ended == id_)
            ending_ = endingOf(status);
        else if (std::chrono::steady_clock::now() >= deadline)
            break;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return ending_;
}

Ending StartedProgram::waitForEnd() {
    if (!ending_) {
        int status = 0;
        if (waitpid(id_, &status, 0) != id_) throw std::runtime_error("lost a started program");
        ending_ = endingOf(status);
    }
    return *ending_;
}

std::string StartedProgram::output() const { return readBytes(outputDirectory_ / "stdout"); }

std::string StartedProgram::errors() const { return readBytes(outputDirectory_ / "stderr"); }

}  // namespace velorin::testing
