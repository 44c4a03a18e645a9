// velorin-export: the dictionary of one direction, as its window shows it, for other dictionary
// programs (StarDict, dictd) and for scripts (JSON Lines).

#include "lookup/DictionaryEntries.h"
#include "settings/Settings.h"
#include "store/DictionaryStore.h"
#include "store/StoreError.h"
#include "tools/cli/JsonLinesExport.h"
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
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr std::string_view program = "velorin-export";

std::string setting(const char* key) {
    return velorin::Settings::aboutText(QString::fromLatin1(key), QString()).toStdString();
}

// The address of a mail link ("mailto:ADDRESS?subject=..."), or the text itself.
std::string mailAddress(std::string link) {
    if (link.starts_with("mailto:")) link.erase(0, 7);
    return link.substr(0, link.find('?'));
}

std::string today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char day[16];
    std::strftime(day, sizeof day, "%Y.%m.%d", &local);
    return day;
}

velorin::DictionaryInfo dictionaryInfo(const velorin::DictionaryStore& store) {
    const std::filesystem::path database = store.shownFileName();
    return {.bookname = std::string(store.direction().label) + " (" + database.filename().string() + ")",
            .description = std::string(store.direction().description) + ", from " + database.string(),
            .date = today(),
            .website = setting("webAddress"),
            .email = mailAddress(setting("mailAddress"))};
}

// OUTPUT is the user's: a link is followed and stays, a pipe or a device is written to as it
// is, and only a regular file (or none) is replaced, all at once when the export is complete.
void writeJsonLines(velorin::DictionaryEntries& entries, const std::filesystem::path& output) {
    if (output == "-") {
        velorin::exportJsonLines(entries, [](std::string_view line) { std::cout << line; });
        if (!std::cout.flush()) throw velorin::ExportError(0, "cannot write to standard output");
        return;
    }
    const velorin::OutputTarget target = velorin::OutputTarget::of(output);
    using Kind = velorin::OutputTarget::Kind;
    if (target.kind == Kind::Folder || output.filename().empty())
        throw velorin::ExportError(EISDIR, "cannot write '" + output.string() + "': it names a folder, not a file");
    if (target.kind == Kind::Refused)
        throw velorin::ExportError(
            0, "cannot write '" + output.string() + "': it is neither a file nor a pipe or character device");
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
    if (count > 0)
        std::cerr << program << ": left out " << count << " headwords that " << format << " cannot index (" << why
                  << ")\n";
}

int exportDictionary(const velorin::ExportArguments& arguments) {
    velorin::DictionaryStore store(
        arguments.direction, velorin::Settings::databaseCredential().toStdString(), arguments.database,
        velorin::DictionaryStore::cacheFolder(velorin::Settings::cacheEnabled() && !arguments.noCache));
    store.open();
    velorin::DictionaryEntries entries(store);

    switch (arguments.format) {
    case velorin::ExportFormat::JsonLines:
        writeJsonLines(entries, arguments.output);
        break;
    case velorin::ExportFormat::StarDict:
        reportLeftOut(velorin::exportStarDict(entries, velorin::outputFolder(arguments.output),
                                              std::string(arguments.direction.commandLineName), dictionaryInfo(store))
                          .unindexable,
                      "StarDict", "longer than 255 bytes or holding a NUL byte");
        break;
    case velorin::ExportFormat::Dictd:
        reportLeftOut(velorin::exportDictd(entries, velorin::outputFolder(arguments.output),
                                           std::string(arguments.direction.commandLineName), dictionaryInfo(store))
                          .unindexable,
                      "dictd", "holding a tab or a line break");
        break;
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Taken as bytes: OUTPUT and FILE are file names, the rest is ASCII.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    try {
        const velorin::ExportArguments parsed = velorin::parseExportArguments(arguments);
        if (parsed.help) {
            std::cout << velorin::exportUsage();
            return 0;
        }
        if (parsed.version) {
            std::cout << program << ' ' << VELORIN_VERSION << '\n';
            return 0;
        }
        return exportDictionary(parsed);
    } catch (const velorin::UsageError& error) {
        return velorin::reportUsageError(program, velorin::exportUsage(), error.what());
    } catch (const velorin::StoreError& error) {
        return velorin::reportStoreError(program, error);
    } catch (const velorin::ExportError& error) {
        std::cerr << program << ": " << error.description() << '\n';
        return velorin::exportErrorStatus;
    }
}
