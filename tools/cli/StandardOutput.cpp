#include "tools/cli/StandardOutput.h"

#include "tools/cli/WriteError.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace velorin {

namespace {

constexpr std::size_t blockSize = 1 << 16;

}  // namespace

void StandardOutput::write(std::string_view bytes) {
    held_ += bytes;
    if (held_.size() >= blockSize) flush();
}

void StandardOutput::flush() {
    std::string_view rest = held_;
    while (!rest.empty()) {
        const ssize_t written = ::write(STDOUT_FILENO, rest.data(), rest.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) {
            const int number = errno;
            held_.clear();
            throw WriteError(number, "cannot write to standard output: " + std::string(std::strerror(number)));
        }
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
    held_.clear();
}

void holdClosedStandardStreams() {
    for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (fcntl(descriptor, F_GETFD) >= 0 || errno != EBADF) continue;
        // The lowest free number, which is this one.
        const int opened = ::open("/dev/null", descriptor == STDIN_FILENO ? O_WRONLY : O_RDONLY);
        if (opened >= 0 && opened != descriptor) ::close(opened);
    }
}

}  // namespace velorin
