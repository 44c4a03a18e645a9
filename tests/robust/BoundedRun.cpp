/*
 * Runs the work in a forked child, which sends its report back through a pipe and its result as an
 * exit status. The parent reads the pipe to its end before it waits: a child whose report is
 * larger than the pipe can hold would otherwise block in write while the parent blocked in wait4.
 * The memory limit is set in the child after the fork, so the parent keeps its own.
 */
#include "tests/robust/BoundedRun.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <system_error>

#if defined(__SANITIZE_ADDRESS__)
#define VELORIN_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELORIN_UNDER_ASAN 1
#endif
#endif

namespace velorin::testing {

namespace {

constexpr int escapedExceptionStatus = 125;

void writeAll(int fd, const std::string& text) {
    for (std::size_t written = 0; written < text.size();) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) return;
        written += static_cast<std::size_t>(n);
    }
}

[[noreturn]] void runChild(const std::function<int(std::string&)>& work, long memoryLimitMiB, int reportFd) {
#ifndef VELORIN_UNDER_ASAN
    // A shift by 20 turns MiB into bytes: 1024 becomes 1073741824.
    const rlim_t bytes = static_cast<rlim_t>(memoryLimitMiB) << 20;
    const rlimit limit{bytes, bytes};
    ::setrlimit(RLIMIT_AS, &limit);
#else
    (void)memoryLimitMiB;
#endif
    std::string report;
    int status = escapedExceptionStatus;
    try {
        status = work(report);
    } catch (const std::exception& error) {
        report += std::string("escaped exception: ") + error.what();
    } catch (...) {
        report += "escaped exception of an unknown type";
    }
    // The report is sent before _exit, which runs no exit handlers and flushes no stdio buffers
    // copied from the parent.
    writeAll(reportFd, report);
    ::_exit(status);
}

}  // namespace

BoundedOutcome runBounded(const std::function<int(std::string& report)>& work, long memoryLimitMiB) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
    const pid_t child = ::fork();
    if (child < 0) throw std::system_error(errno, std::generic_category(), "fork");
    if (child == 0) {
        ::close(pipeFds[0]);
        runChild(work, memoryLimitMiB, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    BoundedOutcome outcome;
    char buffer[4096];
    // read returns 0 only when no write end is open, hence the parent's close of its own above.
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        outcome.report.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    while (::wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    outcome.exited = WIFEXITED(status);
    outcome.status = outcome.exited ? WEXITSTATUS(status) : -1;
    outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    outcome.maxResidentKiB = usage.ru_maxrss;
    return outcome;
}

}  // namespace velorin::testing
