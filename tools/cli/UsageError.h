#pragma once

#include <stdexcept>

namespace velorin {

// A command line that does not follow the usage.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace velorin
