#include "tools/export/StarDictExport.h"

#include "lookup/EntryText.h"
#include "store/TextMatching.h"
#include "tools/export/Dictzip.h"
#include "tools/export/OutputFile.h"
#include "tools/export/StagedOutput.h"
#include "tools/export/StarDictWriter.h"

namespace velorin {

StarDictExportCount exportStarDict(DictionaryEntries& entries, const std::filesystem::path& folder,
                                   const std::string& name, const DictionaryInfo& info) {
    StagedOutput output(folder);
    const StagedFile dictPath = output.stage(name + ".dict");
    OutputFile dict(dictPath);
    StarDictWriter writer(dict);
    StarDictExportCount count;
    while (const DictionaryEntry* entry = entries.next()) {
        if (entry->meanings.empty()) continue;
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

    // A reader's search finds a headword by its spelling without accents too ("aborinas").
    OutputFile syn(output.stage(name + ".syn"));
    const std::size_t synonyms =
        writer.writeSynonyms(syn, [](std::string_view word) { return matchKey(word, MatchRule::IgnoringAccents); });
    syn.close();
    if (synonyms == 0) output.discard(name + ".syn");

    stageCompressedText(output, name + ".dict", dictPath);

    // The .ifo last: a reader takes a folder for a dictionary by it.
    OutputFile ifo(output.stage(name + ".ifo"));
    ifo.write(writer.info(info, idx.size(), synonyms));
    ifo.close();

    output.commit();
    return count;
}

}  // namespace velorin
