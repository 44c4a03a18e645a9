#include "tools/lookup/LookupArguments.h"

#include "store/ShellQuoted.h"
#include "tools/cli/CommandLine.h"
#include "tools/cli/DirectionName.h"

#include <charconv>
#include <vector>

namespace velorin {

namespace {

std::size_t parseIndex(std::string_view option, std::string_view text) {
    std::size_t index = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw UsageError(std::string(option) + " needs an index 0, 1, 2, ..., not " + shellQuoted(text));
    return index;
}

}  // namespace

std::string lookupUsage() {
    return "usage: velorin-lookup [OPTIONS] DIRECTION FIND_TEXT\n"
           "       velorin-lookup [OPTIONS] --batch DIRECTION < FIND_TEXTS\n"
           "Looks FIND_TEXT up as typed into the find box of the dictionary window.\n"
           "  DIRECTION         " +
           directionNames(" or ") +
           "\n"
           "  FIND_TEXT         the find text; it may be empty; after -- it may begin with -\n"
           "  --database FILE   the dictionary file (default: Zozizaro.mdb in the working directory)\n"
           "  --json            print one JSON object instead of text\n"
           "  --batch           read find texts from standard input, one a line, and print one JSON\n"
           "                    line for each; the dictionary is opened once\n"
           "  --entries         print every headword listed with all its meanings and samples\n"
           "  --ignore-accents  match headwords without regard to accents and case (cok finds çok)\n"
           "  --in-meanings     list the headwords whose meanings or samples hold FIND_TEXT\n"
           "  --no-cache        read the file, neither using nor writing the cache of its snapshot\n"
           "  --word N          then select item N (0 is the first) of the word list\n"
           "  --meaning M       then select item M (0 is the first) of the meaning list\n"
           "  -h, --help        print this help and exit\n"
           "  --version         print the version and exit\n"
           "Exit status: 0 when the word list has an item, 1 when it is empty, 2 on a database error,\n"
           "64 on a usage error, 73 when standard output cannot be written.\n";
}

LookupArguments parseLookupArguments(std::span<const std::string> arguments) {
    LookupArguments parsed;
    CommandLine commandLine(arguments);
    while (const auto option = commandLine.nextOption()) {
        if (option == "--json")
            parsed.json = true;
        else if (option == "--help" || option == "-h")
            parsed.help = true;
        else if (option == "--version")
            parsed.version = true;
        else if (option == "--batch")
            parsed.batch = true;
        else if (option == "--entries")
            parsed.entries = true;
        else if (option == "--ignore-accents")
            parsed.ignoreAccents = true;
        else if (option == "--in-meanings")
            parsed.inMeanings = true;
        else if (option == "--no-cache")
            parsed.noCache = true;
        else if (option == "--database")
            parsed.database = commandLine.valueOf(*option);
        else if (option == "--word")
            parsed.word = parseIndex(*option, commandLine.valueOf(*option));
        else if (option == "--meaning")
            parsed.meaning = parseIndex(*option, commandLine.valueOf(*option));
        else
            throw UsageError("unknown option " + shellQuoted(*option));
    }
    if (parsed.help || parsed.version) return parsed;

    // A selection belongs to one answer and to the window's state, which --entries replaces.
    const bool selects = parsed.word || parsed.meaning;
    if (selects && parsed.batch) throw UsageError("--word and --meaning do not go with --batch");
    if (selects && parsed.entries) throw UsageError("--word and --meaning do not go with --entries");
    if (parsed.database.empty()) throw UsageError("--database needs a file name");

    if (parsed.batch) {
        const std::vector<std::string> positional =
            commandLine.positional(1, "DIRECTION", "; --batch reads the find texts from standard input");
        parsed.direction = parseDirection(positional[0]);
        parsed.json = true;
        return parsed;
    }
    const std::vector<std::string> positional = commandLine.positional(2, "DIRECTION and FIND_TEXT");
    parsed.direction = parseDirection(positional[0]);
    parsed.findText = positional[1];
    return parsed;
}

}  // namespace velorin
