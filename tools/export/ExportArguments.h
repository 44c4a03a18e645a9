/*
 * Holds the export tool's usage text and the values parsed from its command line. The struct's
 * initial values are the defaults that the usage text states, so the two have to change together.
 */
#pragma once

#include "store/DictionaryDirection.h"
#include "store/DictionaryStore.h"
#include "tools/cli/UsageError.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace velorin {

// Ends with a newline because reportUsageError adds none after it.
inline constexpr std::string_view exportUsage =
    "usage: velorin-export [--format stardict|dictd|jsonl] [--database FILE] DIRECTION OUTPUT\n"
    "Writes the dictionary of one direction, every headword as its window shows it.\n"
    "  DIRECTION        zazaki-turkish or turkish-zazaki\n"
    "  OUTPUT           stardict: the folder for DIRECTION.ifo, .idx, .syn and .dict.dz (.dict\n"
    "                   without dictzip); dictd: the folder for DIRECTION.index and .dict.dz;\n"
    "                   jsonl: the file, a pipe or a device, or - for standard output\n"
    "  --format F       stardict (the default), dictd, or jsonl (one JSON object per headword)\n"
    "  --database FILE  the dictionary file (default: Zozizaro.mdb in the working directory)\n"
    "  -h, --help       print this help and exit\n"
    "  --version        print the version and exit\n"
    "Exit status: 0 when written, 2 on a database error, 64 on a usage error, 73 when OUTPUT\n"
    "cannot be written.\n";

// A new format also needs its name in parseFormat and in the usage text.
enum class ExportFormat { StarDict, Dictd, JsonLines };

// With help or version set, parsing stops early: direction, directionName and output then still
// hold their initial values, so a caller has to look at the two flags first.
struct ExportArguments {
    // Only a starting value; DIRECTION is required and replaces it.
    DictionaryDirection direction = ZazakiToTurkish;
    std::string directionName;  // as given; it names the StarDict and dictd files
    ExportFormat format = ExportFormat::StarDict;
    std::filesystem::path database{DictionaryStore::databaseFileName};
    // Empty only when help or version is set, as an empty OUTPUT is refused.
    std::filesystem::path output;
    bool help = false;
    bool version = false;
};

// The arguments after the program name.
ExportArguments parseExportArguments(std::span<const std::string> arguments);

}  // namespace velorin
