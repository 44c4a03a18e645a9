// velorin-export: the dictionary of one direction, as its window shows it, for other dictionary
// programs (StarDict, dictd) and for scripts (JSON Lines).

#include "lookup/DictionaryEntries.h"
#include "settings/Settings.h"
#include "store/DictionaryStore.h"
#include "store/ShellQuoted.h"
#include "store/StoreError.h"
#include "tools/cli/JsonLinesExport.h"
#include "tools/cli/StandardOutput.h"
#include "tools/cli/ToolErrors.h"
#include "tools/export/DictdExport.h"
#include "tools/export/DictionaryInfo.h"
#include "tools/export/ExportArguments.h"
#include "tools/export/ExportError.h"
#include "tools/export/OutputFile.h"
#include "tools/export/OutputTarget.h"
#include "tools/export/StagedOutput.h"
#include "tools/export/StarDictExport.h"

#include <cerrno>
#include <ctime>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr std::string_view program = "velorin-export";

std::string setting(const char* key) { return velorin::Settings::aboutText(QString::fromLatin1(key)).toStdString(); }

// The address of a mail link ("mailto:ADDRESS?subject=..."), or the text itself.
std::string mailAddress(std::string link) {
    // The prefix "mailto:" is 7 characters long.
    if (link.starts_with("mailto:")) link.erase(0, 7);
    // Without a '?' find returns npos, and substr then keeps the whole rest.
    return link.substr(0, link.find('?'));
}

std::string today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The date takes 10 characters and a NUL, as in "2001.02.03", which fits the 16 bytes.
    char day[16];
    std::strftime(day, sizeof day, "%Y.%m.%d", &local);
    return day;
}

velorin::DictionaryInfo dictionaryInfo(const velorin::DictionaryStore& store) {
    const std::filesystem::path database = store.shownFileName();
    return {.bookname = std::string(store.direction().label) + " (" +
                        velorin::betweenQuotes(database.filename().native()) + ")",
            .description =
                std::string(store.direction().description) + ", from " + velorin::betweenQuotes(database.native()),
            .date = today(),
            .website = setting("webAddress"),
            .email = mailAddress(setting("mailAddress"))};
}

// OUTPUT is the user's: a link is followed and stays, a pipe or a device is written to as it
// is, and only a regular file (or none) is replaced, all at once when the export is complete.
void writeJsonLines(velorin::DictionaryEntries& entries, const std::filesystem::path& output) {
    if (output == "-") {
        velorin::StandardOutput out;
        velorin::exportJsonLines(entries, [&out](std::string_view line) { out.write(line); });
        out.flush();
        return;
    }
    const velorin::OutputTarget target = velorin::OutputTarget::of(output);
    using Kind = velorin::OutputTarget::Kind;
    const std::string cannotWrite = "cannot write " + velorin::shellQuoted(output.native());
    if (target.kind == Kind::Folder || output.filename().empty())
        throw velorin::ExportError(EISDIR, cannotWrite + ": it names a folder, not a file");
    if (target.kind == Kind::Refused)
        throw velorin::ExportError(0, cannotWrite + ": it is neither a file nor a pipe or character device");
    if (target.kind == Kind::Stream) {
        velorin::OutputFile stream(target.path);
        velorin::exportJsonLines(entries, [&stream](std::string_view line) { stream.write(line); });
        stream.close();
        return;
    }
    velorin::StagedOutput staged(target.path.parent_path().empty() ? "." : target.path.parent_path());
    velorin::OutputFile file(staged.stage(target.path.filename().string()));
    velorin::exportJsonLines(entries, [&file](std::string_view line) { file.write(line); });
    file.close();
    staged.commit();
}

void reportLeftOut(std::size_t count, std::string_view format, std::string_view why) {
    // The message is a notice only: exportDictionary still returns 0 when headwords were left out.
    // With none left out nothing is printed.
    if (count > 0)
        std::cerr << program << ": left out " << count << " headwords that " << format << " cannot index (" << why
                  << ")\n";
}

// A dictionary of several files written into the folder OUTPUT, which goes again when the export
// made it and then failed; the headwords left out.
std::size_t intoFolder(const std::filesystem::path& output,
                       const std::function<std::size_t(const std::filesystem::path&)>& exportInto) {
    velorin::OutputFolder folder(output);
    const std::size_t leftOut = exportInto(folder.path());
    folder.keep();
    return leftOut;
}

int exportDictionary(const velorin::ExportArguments& arguments) {
    velorin::DictionaryStore store(
        arguments.direction, velorin::Settings::databaseCredential().toStdString(), arguments.database,
        velorin::DictionaryStore::cacheFolder(velorin::Settings::cacheEnabled() && !arguments.noCache));
    store.open();
    velorin::DictionaryEntries entries(store);
    const std::string name(arguments.direction.commandLineName);

    switch (arguments.format) {
    case velorin::ExportFormat::JsonLines:
        writeJsonLines(entries, arguments.output);
        break;
    case velorin::ExportFormat::StarDict:
        reportLeftOut(
            intoFolder(arguments.output,
                       [&](const std::filesystem::path& folder) {
                           return velorin::exportStarDict(entries, folder, name, dictionaryInfo(store)).unindexable;
                       }),
            "StarDict", "longer than 255 bytes or holding a NUL byte");
        break;
    case velorin::ExportFormat::Dictd:
        reportLeftOut(
            intoFolder(arguments.output,
                       [&](const std::filesystem::path& folder) {
                           return velorin::exportDictd(entries, folder, name, dictionaryInfo(store)).unindexable;
                       }),
            "dictd", "holding a tab or a line break");
        break;
    }
    return 0;
}

int run(const velorin::ExportArguments& arguments) {
    if (!arguments.help && !arguments.version) return exportDictionary(arguments);
    velorin::StandardOutput out;
    out.write(arguments.help ? velorin::exportUsage() : std::string(program) + ' ' + VELORIN_VERSION + '\n');
    out.flush();
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    velorin::holdClosedStandardStreams();
    // Taken as bytes: OUTPUT and FILE are file names, the rest is ASCII.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    try {
        return run(velorin::parseExportArguments(arguments));
    } catch (const velorin::UsageError& error) {
        return velorin::reportUsageError(program, error.what());
    } catch (const velorin::StoreError& error) {
        return velorin::reportStoreError(program, error);
    } catch (const velorin::WriteError& error) {
        return velorin::reportWriteError(program, error);
    }
}
