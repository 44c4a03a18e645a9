#include "tools/cli/CommandLine.h"

#include "tools/cli/UsageError.h"

namespace velorin {

std::optional<std::string> CommandLine::nextOption()
{
    if (next_ == end_ || !next_->starts_with("--"))
        return std::nullopt;
    return *next_++;
}

const std::string& CommandLine::valueOf(std::string_view option)
{
    if (next_ == end_)
        throw UsageError(std::string(option) + " needs a value");
    return *next_++;
}

std::vector<std::string> CommandLine::positional(std::size_t count, std::string_view what) const
{
    std::vector<std::string> rest(next_, end_);
    if (rest.size() != count)
        throw UsageError("expected " + std::string(what));
    return rest;
}

}  // namespace velorin
