/*
 * Points descriptors 1 and 2 at one temporary file, unlinked at once, and keeps duplicates of
 * their earlier targets for the destructor to put back. Each switch, and each reading of the text,
 * first flushes the C++ and C buffers, so that buffered output lands on the side where it was
 * written.
 */
#include "tests/robust/CapturedOutput.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace velorin::testing {

namespace {

void flushAll() {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
}

int checked(int result, const char* what) {
    if (result < 0) throw std::system_error(errno, std::generic_category(), what);
    return result;
}

}  // namespace

CapturedOutput::CapturedOutput() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velorin-output-XXXXXX").string();
    file_ = checked(::mkstemp(pattern.data()), "mkstemp");
    ::unlink(pattern.c_str());
    flushAll();
    savedOut_ = checked(::dup(STDOUT_FILENO), "dup");
    savedErr_ = checked(::dup(STDERR_FILENO), "dup");
    checked(::dup2(file_, STDOUT_FILENO), "dup2");
    checked(::dup2(file_, STDERR_FILENO), "dup2");
}

CapturedOutput::~CapturedOutput() {
    flushAll();
    ::dup2(savedOut_, STDOUT_FILENO);
    ::dup2(savedErr_, STDERR_FILENO);
    ::close(savedOut_);
    ::close(savedErr_);
    ::close(file_);
}

std::string CapturedOutput::written() const {
    flushAll();
    std::string text;
    char buffer[4096];
    // pread takes its own offset. Descriptors 1 and 2 share file_'s position, so a seek here would
    // move the place of the next output.
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(file_, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        at += n;
    }
    return text;
}

}  // namespace velorin::testing
