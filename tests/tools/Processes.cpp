/*
 * Starts a program with its standard output and standard error on two pipes, collects both until
 * they close, then waits for the exit status. On top of that, exportRows and listTables run the
 * mdbtools programs, throw when the status is not zero, and split the output into lines. The order
 * in runProcess matters: the parent closes its write ends before reading, or the pipes would never
 * reach their end, and it reads before waiting, or a child with much output would block forever.
 */
#include "tests/tools/Processes.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <stdexcept>
#include <system_error>

extern char** environ;

namespace velorin::testing {

namespace {

// Has no destructor: runProcess closes the write ends and drain the read ends.
struct Pipe {
    int read = -1;
    int write = -1;
    Pipe() {
        int ends[2];
        // Close-on-exec keeps the original descriptors out of the child; the copies that dup2
        // makes as its standard streams do not inherit the flag.
        if (::pipe2(ends, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
        read = ends[0];
        write = ends[1];
    }
};

// Reads both pipes to their end, so that neither child stream can fill up and block.
void drain(int outputFd, int errorsFd, ProcessResult& result) {
    std::array<pollfd, 2> fds{{{outputFd, POLLIN, 0}, {errorsFd, POLLIN, 0}}};
    std::array<std::string*, 2> into{&result.output, &result.errors};
    int open = 2;
    std::array<char, 65536> buffer{};
    while (open > 0) {
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            throw std::system_error(errno, std::generic_category(), "poll");
        }
        for (std::size_t i = 0; i < fds.size(); ++i) {
            // A closed stream has descriptor -1, which poll skips. Any event counts, since a
            // hangup may arrive without POLLIN and the read then returns 0.
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            const ssize_t got = ::read(fds[i].fd, buffer.data(), buffer.size());
            if (got > 0) {
                into[i]->append(buffer.data(), static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
}

}  // namespace

ProcessResult runProcess(const std::vector<std::string>& command) {
    Pipe output;
    Pipe errors;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output.write, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errors.write, STDERR_FILENO);
    std::vector<char*> arguments;
    // The pointers refer to the strings in command, which outlive the call; the cast is there
    // because the spawn interface takes char* without const.
    for (const std::string& argument : command) arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    pid_t child = 0;
    const int spawned = ::posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(output.write);
    ::close(errors.write);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (spawned != 0) {
        ::close(output.read);
        ::close(errors.read);
        throw std::system_error(spawned, std::generic_category(), "cannot run " + command[0]);
    }
    ProcessResult result;
    drain(output.read, errors.read, result);
    int status = 0;
    // A signal may interrupt the wait, which then starts over.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// A final newline adds no empty element: "a\n" gives just "a", and empty text gives no lines.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string::npos) {
            result.push_back(text.substr(at));
            break;
        }
        result.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return result;
}

std::vector<std::string> exportRows(const std::filesystem::path& database, const std::string& table) {
    const ProcessResult result =
        runProcess({"mdb-export", "-H", "-e", "-Q", "-d", "\t", "-0", "\\N", database.string(), table});
    if (result.exitStatus != 0) throw std::runtime_error("mdb-export failed: " + result.errors);
    return lines(result.output);
}

std::vector<std::string> listTables(const std::filesystem::path& database, bool system) {
    std::vector<std::string> command{"mdb-tables", "-1"};
    if (system) command.push_back("-S");
    command.push_back(database.string());
    const ProcessResult result = runProcess(command);
    if (result.exitStatus != 0) throw std::runtime_error("mdb-tables failed: " + result.errors);
    return lines(result.output);
}

}  // namespace velorin::testing
