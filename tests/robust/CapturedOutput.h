#pragma once

#include <string>

namespace velorin::testing {

// What the process writes onto its standard output and standard error (file descriptors 1 and 2,
// whoever writes them: C++ streams, C stdio, a library's fprintf) while an object of this class
// lives. Both go to one temporary file, and are given back to their earlier targets when it ends.
// For a child process that runs one piece of work, since the descriptors are the whole process's.
class CapturedOutput {
public:
    CapturedOutput();
    ~CapturedOutput();
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;

    // Everything written onto either stream so far.
    std::string written() const;

private:
    int file_;
    int savedOut_;
    int savedErr_;
};

}  // namespace velorin::testing
