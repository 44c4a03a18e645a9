#include "tools/export/ExportArguments.h"

#include "store/ShellQuoted.h"
#include "tools/cli/CommandLine.h"
#include "tools/cli/DirectionName.h"

#include <vector>

namespace velorin {

namespace {

ExportFormat parseFormat(std::string_view name) {
    if (name == "stardict") return ExportFormat::StarDict;
    if (name == "dictd") return ExportFormat::Dictd;
    if (name == "jsonl") return ExportFormat::JsonLines;
    throw UsageError("unknown format " + shellQuoted(name));
}

}  // namespace

std::string exportUsage() {
    return "usage: velorin-export [--format stardict|dictd|jsonl] [--database FILE] [--no-cache] DIRECTION "
           "OUTPUT\n"
           "Writes the dictionary of one direction, every headword as its window shows it.\n"
           "  DIRECTION        " +
           directionNames(" or ") +
           "\n"
           "  OUTPUT           stardict: the folder for DIRECTION.ifo, .idx, .syn and .dict.dz (.dict\n"
           "                   without dictzip); dictd: the folder for DIRECTION.index and .dict.dz;\n"
           "                   jsonl: the file, a pipe or a device, or - for standard output\n"
           "  --format F       stardict (the default), dictd, or jsonl (one JSON object per headword)\n"
           "  --database FILE  the dictionary file (default: Zozizaro.mdb in the working directory)\n"
           "  --no-cache       read the file, neither using nor writing the cache of its snapshot\n"
           "  -h, --help       print this help and exit\n"
           "  --version        print the version and exit\n"
           "Exit status: 0 when written, 2 on a database error, 64 on a usage error, 73 when OUTPUT\n"
           "cannot be written.\n";
}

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
        else if (option == "--no-cache")
            parsed.noCache = true;
        else
            throw UsageError("unknown option " + shellQuoted(*option));
    }
    if (parsed.help || parsed.version) return parsed;
    if (parsed.database.empty()) throw UsageError("--database needs a file name");

    const std::vector<std::string> positional = commandLine.positional(2, "DIRECTION and OUTPUT");
    parsed.direction = parseDirection(positional[0]);
    if (positional[1].empty()) throw UsageError("OUTPUT may not be empty");
    parsed.output = positional[1];
    return parsed;
}

}  // namespace velorin
