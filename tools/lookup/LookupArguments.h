#pragma once

#include "store/DictionaryDirection.h"
#include "tools/cli/UsageError.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velorin {

inline constexpr std::string_view lookupUsage =
    "usage: velorin-lookup [--json] [--word N] [--meaning M] DIRECTION FIND_TEXT\n"
    "Looks FIND_TEXT up in Zozizaro.mdb in the working directory, as typed into the find box.\n"
    "  DIRECTION    zazaki-turkish or turkish-zazaki\n"
    "  FIND_TEXT    the find text; it may be empty\n"
    "  --json       print one JSON object instead of text\n"
    "  --word N     then select item N (0 is the first) of the word list\n"
    "  --meaning M  then select item M (0 is the first) of the meaning list\n";

struct LookupArguments {
    DictionaryDirection direction = ZazakiToTurkish;
    std::string findText;
    bool json = false;
    bool help = false;
    std::optional<std::size_t> word;
    std::optional<std::size_t> meaning;
};

// The arguments after the program name. Options come first; the two positional arguments end
// them, so a find text may begin with "-".
LookupArguments parseLookupArguments(std::span<const std::string> arguments);

}  // namespace velorin
