// velorin-lookup: the word lookup of a dictionary window, run from the command line.

#include "lookup/MemoryLookupView.h"
#include "lookup/WordLookup.h"
#include "store/DictionaryStore.h"
#include "store/StoreError.h"
#include "tools/cli/ToolErrors.h"
#include "tools/lookup/LookupArguments.h"
#include "tools/lookup/LookupOutput.h"
#include "windows/Settings.h"

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

int usageError(const std::string& message)
{
    return velorin::reportUsageError("velorin-lookup", velorin::lookupUsage, message);
}

int lookUp(const velorin::LookupArguments& arguments)
{
    velorin::DictionaryStore store(arguments.direction, velorin::Settings::databaseCredential().toStdString());
    store.open();

    velorin::MemoryLookupView view;
    velorin::WordLookup lookup(arguments.direction, store, view);
    view.connect(lookup);
    view.changeFindText(arguments.findText);
    try {
        if (arguments.word)
            view.selectWord(*arguments.word);
        if (arguments.meaning)
            view.selectMeaning(*arguments.meaning);
    } catch (const std::out_of_range& error) {
        return usageError(error.what());
    }

    if (arguments.json)
        velorin::writeLookupJson(std::cout, view);
    else
        velorin::writeLookupText(std::cout, view);
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    // Ill-formed UTF-8 in an argument becomes U+FFFD, so that every text the tool prints is UTF-8;
    // everything else is kept as given, a leading U+FEFF too, which QString::fromUtf8 would drop.
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    std::vector<std::string> arguments;
    for (int index = 1; index < argc; ++index)
        arguments.push_back(QString(decoder(QByteArrayView(argv[index]))).toStdString());

    try {
        const velorin::LookupArguments parsed = velorin::parseLookupArguments(arguments);
        if (parsed.help) {
            std::cout << velorin::lookupUsage;
            return 0;
        }
        return lookUp(parsed);
    } catch (const velorin::UsageError& error) {
        return usageError(error.what());
    } catch (const velorin::StoreError& error) {
        return velorin::reportStoreError(error);
    }
}
