#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velorin {

// The arguments after the program name, read from the front: options ("--name", some with a
// value in the next argument) come first, and the first argument that is not an option ends them,
// so that a later argument may begin with "-".
class CommandLine {
public:
    explicit CommandLine(std::span<const std::string> arguments) : next_(arguments.begin()), end_(arguments.end()) {}

    // The next argument when it is an option, which it consumes; nothing once the options end.
    std::optional<std::string> nextOption();
    // The value of the option just read: the next argument, consumed. Throws UsageError when
    // there is none.
    const std::string& valueOf(std::string_view option);
    // The arguments after the options; `what` names them in the UsageError thrown when there are
    // not exactly `count`.
    std::vector<std::string> positional(std::size_t count, std::string_view what) const;

private:
    std::span<const std::string>::iterator next_;
    std::span<const std::string>::iterator end_;
};

}  // namespace velorin
