#pragma once

#include "store/DictionaryDirection.h"
#include "store/DictionaryStore.h"
#include "tools/cli/UsageError.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace velorin {

// The text of --help.
std::string exportUsage();

// A new format also needs its name in parseFormat and in the usage text.
enum class ExportFormat { StarDict, Dictd, JsonLines };

struct ExportArguments {
    DictionaryDirection direction = ZazakiToTurkish;
    ExportFormat format = ExportFormat::StarDict;
    std::filesystem::path database{DictionaryStore::databaseFileName};
    std::filesystem::path output;
    bool noCache = false;
    bool help = false;
    bool version = false;
};

// The arguments after the program name.
ExportArguments parseExportArguments(std::span<const std::string> arguments);

}  // namespace velorin
