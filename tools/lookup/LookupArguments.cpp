#include "tools/lookup/LookupArguments.h"

#include <charconv>
#include <vector>

namespace velorin {

namespace {

DictionaryDirection parseDirection(std::string_view name)
{
    if (name == "zazaki-turkish")
        return ZazakiToTurkish;
    if (name == "turkish-zazaki")
        return TurkishToZazaki;
    throw UsageError("unknown direction '" + std::string(name) + "'");
}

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
    auto next = arguments.begin();
    const auto valueOf = [&](std::string_view option) -> const std::string& {
        if (next == arguments.end())
            throw UsageError(std::string(option) + " needs a value");
        return *next++;
    };

    while (next != arguments.end() && next->starts_with("--")) {
        const std::string option = *next++;
        if (option == "--json")
            parsed.json = true;
        else if (option == "--help")
            parsed.help = true;
        else if (option == "--word")
            parsed.word = parseIndex(option, valueOf(option));
        else if (option == "--meaning")
            parsed.meaning = parseIndex(option, valueOf(option));
        else
            throw UsageError("unknown option '" + option + "'");
    }
    if (parsed.help)
        return parsed;

    const std::vector<std::string> positional(next, arguments.end());
    if (positional.size() != 2)
        throw UsageError("expected DIRECTION and FIND_TEXT");
    parsed.direction = parseDirection(positional[0]);
    parsed.findText = positional[1];
    return parsed;
}

}  // namespace velorin
