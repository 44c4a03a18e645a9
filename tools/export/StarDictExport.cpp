#include "tools/export/StarDictExport.h"

#include "tools/export/Dictzip.h"
#include "tools/export/EntryText.h"
#include "tools/export/OutputFile.h"
#include "tools/export/StagedOutput.h"
#include "tools/export/StarDictWriter.h"

#include <algorithm>

namespace velorin {

namespace {

// The .ifo file holds one option a line.
std::string oneLine(std::string_view text)
{
    std::string line(text);
    std::replace_if(line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return line;
}

}  // namespace

StarDictExportCount exportStarDict(DictionaryEntries& entries, const std::filesystem::path& folder,
                                   const std::string& name, std::string_view bookname)
{
    StagedOutput output(folder);
    const std::filesystem::path dictPath = output.stage(name + ".dict");
    OutputFile dict(dictPath);
    StarDictWriter writer(dict);
    StarDictExportCount count;
    while (const DictionaryEntry* entry = entries.next()) {
        if (entry->meanings.empty())
            continue;
        if (!StarDictWriter::canIndex(entry->headword)) {
            ++count.unindexable;
            continue;
        }
        writer.add(entry->headword, entryText(*entry));
    }
    dict.close();
    count.written = writer.wordCount();

    OutputFile idx(output.stage(name + ".idx"));
    writer.writeIndex(idx);
    idx.close();

    std::filesystem::path compressed = dictPath;
    compressed += ".dz";
    output.stage(name + ".dict.dz", compressed);
    // Without dictzip, an earlier export's compressed file would shadow the new text.
    if (!dictzip(dictPath))
        output.discard(name + ".dict.dz");

    // The .ifo last: a reader takes a folder for a dictionary by it.
    OutputFile ifo(output.stage(name + ".ifo"));
    ifo.write(writer.info(oneLine(bookname), idx.size()));
    ifo.close();

    output.commit();
    return count;
}

}  // namespace velorin
