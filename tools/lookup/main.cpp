// velorin-lookup: the word lookup of a dictionary window, run from the command line, once or for
// every line of standard input.

#include "settings/Settings.h"
#include "store/DictionaryStore.h"
#include "store/StoreError.h"
#include "store/TextMatching.h"
#include "tools/cli/StandardOutput.h"
#include "tools/cli/ToolErrors.h"
#include "tools/lookup/HeadwordSearch.h"
#include "tools/lookup/LookupArguments.h"
#include "tools/lookup/LookupOutput.h"
#include "tools/lookup/LookupSession.h"

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr std::string_view program = "velorin-lookup";

// Ill-formed UTF-8 becomes U+FFFD, so that every text the tool prints is UTF-8; everything else
// is kept as given, a leading U+FEFF too, which QString::fromUtf8 would drop.
std::string wellFormed(std::string_view bytes) {
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return QString(decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())))).toStdString();
}

velorin::MatchRule ruleOf(const velorin::LookupArguments& arguments) {
    return arguments.ignoreAccents ? velorin::MatchRule::IgnoringAccents : velorin::MatchRule::KeepingAccents;
}

std::optional<velorin::HeadwordSearch> searchFor(const velorin::LookupArguments& arguments,
                                                 const velorin::DictionaryStore& store) {
    if (arguments.inMeanings) return velorin::HeadwordSearch(store, ruleOf(arguments));
    return std::nullopt;
}

void writeAnswer(const velorin::LookupArguments& arguments, velorin::LookupSession& session,
                 velorin::StandardOutput& out) {
    std::ostringstream answer;
    if (arguments.entries && arguments.json)
        velorin::writeEntriesJson(answer, session.findText(), session.entries());
    else if (arguments.entries)
        velorin::writeEntriesText(answer, session.findText(), session.entries());
    else if (arguments.json)
        velorin::writeLookupJson(answer, session.findText(), session.view());
    else
        velorin::writeLookupText(answer, session.findText(), session.view());
    out.write(answer.view());
}

// One answer a line, each flushed at once, so that a script may write a find text and wait for
// its answer; the first answer that cannot be written ends the batch. Only the line ending
// ("\n" or "\r\n") is taken off a line.
int answerEachLine(const velorin::LookupArguments& arguments, velorin::LookupSession& session,
                   velorin::StandardOutput& out) {
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.ends_with('\r')) line.pop_back();
        session.type(wellFormed(line));
        writeAnswer(arguments, session, out);
        out.flush();
    }
    return 0;
}

int lookUp(const velorin::LookupArguments& arguments, velorin::StandardOutput& out) {
    velorin::DictionaryStore store(
        arguments.direction, velorin::Settings::databaseCredential().toStdString(), arguments.database,
        velorin::DictionaryStore::cacheFolder(velorin::Settings::cacheEnabled() && !arguments.noCache));
    store.open();
    velorin::LookupSession session(store, ruleOf(arguments), searchFor(arguments, store));
    if (arguments.batch) return answerEachLine(arguments, session, out);

    const bool found = session.type(wellFormed(arguments.findText));
    try {
        if (arguments.word) session.view().selectWord(*arguments.word);
        if (arguments.meaning) session.view().selectMeaning(*arguments.meaning);
    } catch (const std::out_of_range& error) {
        return velorin::reportUsageError(program, error.what());
    }
    writeAnswer(arguments, session, out);
    // As grep: 1 tells a script that nothing was found without its reading the output.
    return found ? 0 : 1;
}

// The status once all that was asked for is written out.
int run(const velorin::LookupArguments& arguments, velorin::StandardOutput& out) {
    int status = 0;
    if (arguments.help)
        out.write(velorin::lookupUsage());
    else if (arguments.version)
        out.write(std::string(program) + ' ' + VELORIN_VERSION + '\n');
    else
        status = lookUp(arguments, out);
    out.flush();
    return status;
}

}  // namespace

int main(int argc, char* argv[]) {
    std::ios::sync_with_stdio(false);
    velorin::holdClosedStandardStreams();
    // Taken as bytes: FILE is a file name, and FIND_TEXT is mended only where it is typed.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    velorin::StandardOutput out;
    try {
        return run(velorin::parseLookupArguments(arguments), out);
    } catch (const velorin::UsageError& error) {
        return velorin::reportUsageError(program, error.what());
    } catch (const velorin::StoreError& error) {
        return velorin::reportStoreError(program, error);
    } catch (const velorin::WriteError& error) {
        return velorin::reportWriteError(program, error);
    }
}
