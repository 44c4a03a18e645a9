#include "tools/export/StarDictExport.h"

#include "lookup/EntryText.h"
#include "store/TextMatching.h"
#include "tools/export/Dictzip.h"
#include "tools/export/OutputFile.h"
#include "tools/export/StagedOutput.h"
#include "tools/export/StarDictWriter.h"

#include <string>

namespace velorin {

StarDictExportCount exportStarDict(DictionaryEntries& entries, const std::filesystem::path& folder,
                                   const std::string& name, const DictionaryInfo& info) {
    StagedOutput output(folder);
    const StagedFile dictPath = output.stage(name + ".dict");
    OutputFile dict(dictPath);
    StarDictWriter writer(dict);
    StarDictExportCount count;
    // sdcv shows one of the words that an index holds twice, so the entries of a headword written
    // in several rows, which follow one another in the list, make one article: each row's text in
    // turn, a blank line between.
    std::string headword;  // of the article being gathered; a word StarDict indexes is not empty
    std::string text;
    const auto addArticle = [&] {
        if (!headword.empty()) writer.add(headword, text);
    };
    while (const DictionaryEntry* entry = entries.next()) {
        if (entry->meanings.empty()) continue;
        if (!StarDictWriter::canIndex(entry->headword)) {
            ++count.unindexable;
            continue;
        }
        if (entry->headword == headword) {
            text += "\n\n" + entryText(*entry);
            continue;
        }
        addArticle();
        headword = entry->headword;
        text = entryText(*entry);
    }
    addArticle();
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
