#pragma once

#include "store/DictionaryDirection.h"
#include "store/DictionaryStore.h"
#include "tools/cli/UsageError.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velorin {

// The text of --help.
std::string lookupUsage();

struct LookupArguments {
    DictionaryDirection direction = ZazakiToTurkish;
    std::string findText;
    std::filesystem::path database{DictionaryStore::databaseFileName};
    bool json = false;
    bool batch = false;
    bool entries = false;
    bool ignoreAccents = false;
    bool inMeanings = false;
    bool noCache = false;
    bool help = false;
    bool version = false;
    // Empty means that no item was asked for, which must stay distinct from 0, the first item.
    std::optional<std::size_t> word;
    std::optional<std::size_t> meaning;
};

// The arguments after the program name, as the bytes given; FIND_TEXT too is left as given.
LookupArguments parseLookupArguments(std::span<const std::string> arguments);

}  // namespace velorin
