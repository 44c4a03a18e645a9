#pragma once

#include <string>
#include <string_view>

namespace velorin {

// Standard output, written in large blocks straight to its file descriptor, so that every
// failure is seen with the system's reason: write and flush raise a WriteError ("cannot write to
// standard output: REASON"). What is not flushed is lost with the object.
class StandardOutput {
public:
    StandardOutput() = default;
    StandardOutput(const StandardOutput&) = delete;
    StandardOutput& operator=(const StandardOutput&) = delete;

    void write(std::string_view bytes);
    // Writes out what is held, so that a reader waiting for it gets it now.
    void flush();

private:
    std::string held_;
};

// Opens /dev/null on each of the standard descriptors 0, 1 and 2 that is closed, read-only on 1
// and 2 and write-only on 0, so that using a closed one still fails (EBADF) while no file the
// tool opens later can take its number and receive what was meant for the terminal.
void holdClosedStandardStreams();

}  // namespace velorin
