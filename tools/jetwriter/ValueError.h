#pragma once

#include <stdexcept>
#include <string>

namespace velorin::jetwriter {

// A value that its column cannot hold: not an integer, out of range, too long, ill-formed UTF-8.
class ValueError : public std::runtime_error {
public:
    explicit ValueError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace velorin::jetwriter
