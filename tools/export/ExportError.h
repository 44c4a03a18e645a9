#pragma once

#include <stdexcept>
#include <string>

namespace velorin {

// A failure to write the exported dictionary: the system's error number (errno, 0 when there is
// none) and a description that names the file.
class ExportError : public std::runtime_error {
public:
    ExportError(int number, const std::string& description) : std::runtime_error(description), number_(number) {}

    int number() const noexcept { return number_; }
    std::string description() const { return what(); }

private:
    int number_;
};

// The exit status of a failed export: EX_CANTCREAT of sysexits.h.
inline constexpr int exportErrorStatus = 73;

}  // namespace velorin
