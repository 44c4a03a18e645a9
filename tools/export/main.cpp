// velorin-export: the dictionary of one direction, as its window shows it, for other dictionary
// programs (StarDict) and for scripts (JSON Lines).

#include "store/DictionaryStore.h"
#include "store/StoreError.h"
#include "tools/cli/ToolErrors.h"
#include "tools/export/DictionaryEntries.h"
#include "tools/export/ExportArguments.h"
#include "tools/export/ExportError.h"
#include "tools/export/JsonLinesExport.h"
#include "tools/export/OutputFile.h"
#include "tools/export/StagedOutput.h"
#include "tools/export/StarDictExport.h"
#include "windows/Settings.h"

#include <cerrno>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr std::string_view program = "velorin-export";

std::string bookname(const velorin::ExportArguments& arguments)
{
    const std::string title = arguments.direction == velorin::ZazakiToTurkish ? "Zazaki-Tırki" : "Tırki-Zazaki";
    return title + " (" + arguments.database.filename().string() + ")";
}

void writeJsonLines(velorin::DictionaryEntries& entries, const std::filesystem::path& output)
{
    if (output == "-") {
        velorin::exportJsonLines(entries, [](std::string_view line) { std::cout << line; });
        if (!std::cout.flush())
            throw velorin::ExportError(0, "cannot write to standard output");
        return;
    }
    if (output.filename().empty())
        throw velorin::ExportError(EISDIR, "cannot write '" + output.string() + "': it names a folder, not a file");
    velorin::StagedOutput staged(output.parent_path().empty() ? "." : output.parent_path());
    velorin::OutputFile file(staged.stage(output.filename().string()));
    velorin::exportJsonLines(entries, [&file](std::string_view line) { file.write(line); });
    file.close();
    staged.commit();
}

int exportDictionary(const velorin::ExportArguments& arguments)
{
    velorin::DictionaryStore store(arguments.direction, velorin::Settings::databaseCredential().toStdString(),
                                   arguments.database);
    store.open();
    velorin::DictionaryEntries entries(arguments.direction, store);

    if (arguments.format == velorin::ExportFormat::JsonLines) {
        writeJsonLines(entries, arguments.output);
        return 0;
    }
    const velorin::StarDictExportCount count =
        velorin::exportStarDict(entries, arguments.output, arguments.directionName, bookname(arguments));
    if (count.unindexable > 0)
        std::cerr << program << ": left out " << count.unindexable
                  << " headwords that StarDict cannot index (longer than 255 bytes or holding a NUL byte)\n";
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    // Taken as bytes: OUTPUT and FILE are file names, the rest is ASCII.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    try {
        const velorin::ExportArguments parsed = velorin::parseExportArguments(arguments);
        if (parsed.help) {
            std::cout << velorin::exportUsage;
            return 0;
        }
        return exportDictionary(parsed);
    } catch (const velorin::UsageError& error) {
        return velorin::reportUsageError(program, velorin::exportUsage, error.what());
    } catch (const velorin::StoreError& error) {
        return velorin::reportStoreError(program, error);
    } catch (const velorin::ExportError& error) {
        std::cerr << program << ": " << error.description() << '\n';
        return velorin::exportErrorStatus;
    }
}
