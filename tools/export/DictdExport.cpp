#include "tools/export/DictdExport.h"

#include "lookup/EntryText.h"
#include "tools/export/DictdWriter.h"
#include "tools/export/Dictzip.h"
#include "tools/export/OutputFile.h"
#include "tools/export/StagedOutput.h"

#include <algorithm>

namespace velorin {

namespace {

std::string oneLine(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
    return text;
}

// What dictd shows for SHOW INFO: the description and where the dictionary comes from.
std::string databaseInfo(const DictionaryInfo& info) {
    std::string text = info.bookname + "\n\n" + info.description + "\n";
    if (!info.date.empty()) text += "Exported on " + info.date + ".\n";
    if (!info.website.empty()) text += "Web: " + info.website + "\n";
    if (!info.email.empty()) text += "Mail: " + info.email + "\n";
    return text;
}

// The entries that tell dictd about the database. dictd reads the body of 00-database-short
// after its first line, and that of 00-database-url whole; the last two are flags.
void addDatabaseEntries(DictdWriter& writer, const DictionaryInfo& info) {
    writer.add("00-database-allchars", "\n");
    writer.add("00-database-utf8", "\n");
    writer.add("00-database-short", "00-database-short\n     " + oneLine(info.bookname) + "\n");
    writer.add("00-database-info", databaseInfo(info));
    if (!info.website.empty()) writer.add("00-database-url", oneLine(info.website) + "\n");
}

}  // namespace

DictdExportCount exportDictd(DictionaryEntries& entries, const std::filesystem::path& folder, const std::string& name,
                             const DictionaryInfo& info) {
    StagedOutput output(folder);
    const StagedFile dictPath = output.stage(name + ".dict");
    OutputFile dict(dictPath);
    DictdWriter writer(dict);
    addDatabaseEntries(writer, info);

    DictdExportCount count;
    while (const DictionaryEntry* entry = entries.next()) {
        if (entry->meanings.empty()) continue;
        if (!DictdWriter::canIndex(entry->headword)) {
            ++count.unindexable;
            continue;
        }
        writer.add(entry->headword, entry->headword + "\n" + entryText(*entry) + "\n");
        ++count.written;
    }
    dict.close();

    stageCompressedText(output, name + ".dict", dictPath);

    // The index last: dictd takes the two files for a database by it.
    OutputFile index(output.stage(name + ".index"));
    writer.writeIndex(index);
    index.close();

    output.commit();
    return count;
}

}  // namespace velorin
