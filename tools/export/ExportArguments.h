#pragma once

#include "store/DictionaryDirection.h"
#include "store/DictionaryStore.h"
#include "tools/cli/UsageError.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace velorin {

inline constexpr std::string_view exportUsage =
    "usage: velorin-export [--format stardict|jsonl] [--database FILE] DIRECTION OUTPUT\n"
    "Writes the dictionary of one direction, every headword as its window shows it.\n"
    "  DIRECTION        zazaki-turkish or turkish-zazaki\n"
    "  OUTPUT           stardict: the folder for DIRECTION.ifo, .idx, .dict (and .dict.dz);\n"
    "                   jsonl: the file, or - for standard output\n"
    "  --format F       stardict (the default) or jsonl (one JSON object per headword)\n"
    "  --database FILE  the dictionary file to read instead of Zozizaro.mdb in the working directory\n";

enum class ExportFormat { StarDict, JsonLines };

struct ExportArguments {
    DictionaryDirection direction = ZazakiToTurkish;
    std::string directionName;  // as given; it names the StarDict files
    ExportFormat format = ExportFormat::StarDict;
    std::filesystem::path database{DictionaryStore::databaseFileName};
    std::filesystem::path output;
    bool help = false;
};

// The arguments after the program name, with the options first.
ExportArguments parseExportArguments(std::span<const std::string> arguments);

}  // namespace velorin
