#pragma once

#include <stdexcept>
#include <string>

namespace velorin::jetwriter {

// A database that cannot be written: an invalid definition or a failure of the file system.
class WriteError : public std::runtime_error {
public:
    explicit WriteError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace velorin::jetwriter
