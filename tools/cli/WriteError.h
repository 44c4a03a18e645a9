#pragma once

#include <stdexcept>
#include <string>

namespace velorin {

// A failure to write what a tool gives: the system's error number (errno, 0 when there is none)
// and a description that names where it was written.
class WriteError : public std::runtime_error {
public:
    WriteError(int number, const std::string& description) : std::runtime_error(description), number_(number) {}

    int number() const noexcept { return number_; }
    std::string description() const { return what(); }

private:
    int number_;
};

}  // namespace velorin
