/*
 * Turns the arguments into an ExportArguments: a loop takes the options, then the remaining values
 * are checked and the two positional arguments read. When an option is repeated, its last value
 * wins.
 */
#include "tools/export/ExportArguments.h"

#include "tools/cli/CommandLine.h"
#include "tools/cli/DirectionName.h"

#include <vector>

namespace velorin {

namespace {

ExportFormat parseFormat(std::string_view name) {
    if (name == "stardict") return ExportFormat::StarDict;
    if (name == "dictd") return ExportFormat::Dictd;
    if (name == "jsonl") return ExportFormat::JsonLines;
    throw UsageError("unknown format '" + std::string(name) + "'");
}

}  // namespace

ExportArguments parseExportArguments(std::span<const std::string> arguments) {
    ExportArguments parsed;
    CommandLine commandLine(arguments);
    while (const auto option = commandLine.nextOption()) {
        if (option == "--help" || option == "-h")
            parsed.help = true;
        else if (option == "--version")
            parsed.version = true;
        else if (option == "--format")
            parsed.format = parseFormat(commandLine.valueOf(*option));
        else if (option == "--database")
            parsed.database = commandLine.valueOf(*option);
        else
            throw UsageError("unknown option '" + *option + "'");
    }
    // Returning here lets "--help" work without DIRECTION and OUTPUT; an unknown option or format
    // has already thrown in the loop.
    if (parsed.help || parsed.version) return parsed;
    // The default is a file name, so this catches an empty value, as in "--database=".
    if (parsed.database.empty()) throw UsageError("--database needs a file name");

    // Must follow the loop, since nextOption collects the positional arguments on its way; exactly
    // two come back, so both indexes below exist.
    const std::vector<std::string> positional = commandLine.positional(2, "DIRECTION and OUTPUT");
    parsed.direction = parseDirection(positional[0]);
    parsed.directionName = positional[0];
    if (positional[1].empty()) throw UsageError("OUTPUT may not be empty");
    parsed.output = positional[1];
    return parsed;
}

}  // namespace velorin
