/*
 * Turns the command line into a LookupArguments, or throws a UsageError for an unknown option, a
 * bad index or options that exclude each other. Options are read first, then checked against one
 * another, and the positional arguments are taken last, because --batch changes how many there
 * must be.
 */
#include "tools/lookup/LookupArguments.h"

#include "tools/cli/CommandLine.h"
#include "tools/cli/DirectionName.h"

#include <charconv>
#include <vector>

namespace velorin {

namespace {

std::size_t parseIndex(std::string_view option, std::string_view text) {
    std::size_t index = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
    // The whole text must be a number: "3x" stops before its end, "-1" does not parse as unsigned,
    // and a number too large for size_t reports an error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw UsageError(std::string(option) + " needs an index 0, 1, 2, ..., not '" + std::string(text) + "'");
    return index;
}

}  // namespace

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
        else if (option == "--database")
            parsed.database = commandLine.valueOf(*option);
        else if (option == "--word")
            parsed.word = parseIndex(*option, commandLine.valueOf(*option));
        else if (option == "--meaning")
            parsed.meaning = parseIndex(*option, commandLine.valueOf(*option));
        else
            throw UsageError("unknown option '" + *option + "'");
    }
    // Returns before the positional arguments are asked for, so --help works without DIRECTION. An
    // unknown option has already thrown by then.
    if (parsed.help || parsed.version) return parsed;

    // A selection belongs to one answer and to the window's state, which --entries replaces.
    const bool selects = parsed.word || parsed.meaning;
    // The test is whether an index was given, not its value, so --word 0 counts as a selection.
    if (selects && parsed.batch) throw UsageError("--word and --meaning do not go with --batch");
    if (selects && parsed.entries) throw UsageError("--word and --meaning do not go with --entries");
    if (parsed.database.empty()) throw UsageError("--database needs a file name");

    if (parsed.batch) {
        const std::vector<std::string> positional =
            commandLine.positional(1, "DIRECTION alone with --batch, which reads the find texts from standard input");
        parsed.direction = parseDirection(positional[0]);
        // Batch output is JSON even without --json, and findText stays empty.
        parsed.json = true;
        return parsed;
    }
    const std::vector<std::string> positional = commandLine.positional(2, "DIRECTION and FIND_TEXT");
    parsed.direction = parseDirection(positional[0]);
    parsed.findText = positional[1];
    return parsed;
}

}  // namespace velorin
