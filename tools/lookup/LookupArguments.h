/*
 * Holds the help text of the lookup tool and the parsed form of its command line, which
 * parseLookupArguments fills from the raw arguments. The defaults in the struct stand for options
 * that were not given.
 */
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

// The adjacent literals join into one string, so each line needs its own \n. An option added to
// the parser has to be added here by hand, and a changed default likewise.
inline constexpr std::string_view lookupUsage =
    "usage: velorin-lookup [OPTIONS] DIRECTION FIND_TEXT\n"
    "       velorin-lookup [OPTIONS] --batch DIRECTION < FIND_TEXTS\n"
    "Looks FIND_TEXT up as typed into the find box of the dictionary window.\n"
    "  DIRECTION         zazaki-turkish or turkish-zazaki\n"
    "  FIND_TEXT         the find text; it may be empty; after -- it may begin with -\n"
    "  --database FILE   the dictionary file (default: Zozizaro.mdb in the working directory)\n"
    "  --json            print one JSON object instead of text\n"
    "  --batch           read find texts from standard input, one a line, and print one JSON\n"
    "                    line for each; the dictionary is opened once\n"
    "  --entries         print every headword listed with all its meanings and samples\n"
    "  --ignore-accents  match headwords without regard to accents and case (cok finds çok)\n"
    "  --in-meanings     list the headwords whose meanings or samples hold FIND_TEXT\n"
    "  --word N          then select item N (0 is the first) of the word list\n"
    "  --meaning M       then select item M (0 is the first) of the meaning list\n"
    "  -h, --help        print this help and exit\n"
    "  --version         print the version and exit\n"
    "Exit status: 0 when the word list has an item, 1 when it is empty, 2 on a database error,\n"
    "64 on a usage error.\n";

struct LookupArguments {
    // DIRECTION is required, so this default remains only when help or version ends the parsing
    // early.
    DictionaryDirection direction = ZazakiToTurkish;
    std::string findText;
    // A relative name, so it is looked for in the working directory.
    std::filesystem::path database{DictionaryStore::databaseFileName};
    bool json = false;
    bool batch = false;
    bool entries = false;
    bool ignoreAccents = false;
    bool inMeanings = false;
    bool help = false;
    bool version = false;
    // Empty means that no item was asked for, which must stay distinct from 0, the first item.
    std::optional<std::size_t> word;
    std::optional<std::size_t> meaning;
};

// The arguments after the program name.
LookupArguments parseLookupArguments(std::span<const std::string> arguments);

}  // namespace velorin
