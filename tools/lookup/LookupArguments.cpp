#include "tools/lookup/LookupArguments.h"

#include "tools/cli/CommandLine.h"
#include "tools/cli/DirectionName.h"

#include <charconv>

namespace velorin {

namespace {

std::size_t parseIndex(std::string_view option, std::string_view text)
{
    std::size_t index = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw UsageError(std::string(option) + " needs an index 0, 1, 2, ..., not '" + std::string(text) + "'");
    return index;
}

}  // namespace

LookupArguments parseLookupArguments(std::span<const std::string> arguments)
{
    LookupArguments parsed;
    CommandLine commandLine(arguments);
    while (const auto option = commandLine.nextOption()) {
        if (option == "--json")
            parsed.json = true;
        else if (option == "--help")
            parsed.help = true;
        else if (option == "--word")
            parsed.word = parseIndex(*option, commandLine.valueOf(*option));
        else if (option == "--meaning")
            parsed.meaning = parseIndex(*option, commandLine.valueOf(*option));
        else
            throw UsageError("unknown option '" + *option + "'");
    }
    if (parsed.help)
        return parsed;

    const std::vector<std::string> positional = commandLine.positional(2, "DIRECTION and FIND_TEXT");
    parsed.direction = parseDirection(positional[0]);
    parsed.findText = positional[1];
    return parsed;
}

}  // namespace velorin
