#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velorin {

// The arguments after the program name, as GNU tools read them: options ("--name", "--name=value"
// or "--name value", and "-h") may stand anywhere, "--" ends them, and every other argument is
// positional; "-" alone is positional too, as it names standard output.
class CommandLine {
public:
    explicit CommandLine(std::span<const std::string> arguments) : next_(arguments.begin()), end_(arguments.end()) {}

    // The next option, without a value given after "="; nothing once no option is left, the
    // positional arguments passed over on the way being kept. Throws UsageError when the option
    // read before was given a value with "=" that it did not take.
    std::optional<std::string> nextOption();
    // The value of the option just read: the text after its "=", or else the next argument,
    // consumed whatever it begins with. Throws UsageError when there is none.
    std::string valueOf(std::string_view option);
    // The positional arguments, which must be exactly `count`: fewer throw a UsageError that
    // names `what` was expected, more one that names the first argument too many, followed by
    // `whyNoMore`.
    std::vector<std::string> positional(std::size_t count, std::string_view what,
                                        std::string_view whyNoMore = {}) const;

private:
    std::span<const std::string>::iterator next_;
    std::span<const std::string>::iterator end_;
    std::vector<std::string> positional_;
    std::optional<std::string> attachedValue_;  // of the option just read, after its "="
    std::string lastOption_;
};

}  // namespace velorin
