#pragma once

#include "tools/export/DictionaryInfo.h"
#include "tools/export/OutputFile.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velorin {

// A StarDict dictionary (version 2.4.2, sametypesequence=m: every entry is plain UTF-8 text)
// written in one pass: the entries' texts go to the .dict file as they come, the index is kept
// in memory and written sorted at the end.
class StarDictWriter {
public:
    // StarDict's index holds a word of at most 255 bytes, without NUL bytes.
    static bool canIndex(std::string_view word);

    explicit StarDictWriter(OutputFile& dict) : dict_(dict) {}

    // Appends the text to the .dict file under the word, which canIndex must accept. A word added
    // again is an entry of its own, after the earlier ones in the index, as StarDict lists words
    // written twice. A dictionary larger than the 4 GiB that 2.4.2 offsets reach raises an
    // ExportError.
    void add(std::string_view word, std::string_view text);

    std::size_t wordCount() const { return entries_.size(); }

    // The index, sorted as StarDict searches it.
    void writeIndex(OutputFile& idx);

    // After the index: the .syn file, which gives each word whose other spelling differs from it,
    // can be indexed and is no word of the index itself as StarDict compares words (ASCII letters
    // without case) that spelling as a synonym pointing at the word's index entry. Returns the
    // number of synonyms written.
    std::size_t writeSynonyms(OutputFile& syn, const std::function<std::string(std::string_view)>& otherSpelling) const;

    // The .ifo file's text for the index written, with the fields of `info` that are not empty
    // (each made one line) and synwordcount when there are synonyms.
    std::string info(const DictionaryInfo& info, std::uint64_t idxFileSize, std::size_t synonyms = 0) const;

private:
    struct IndexEntry {
        std::uint64_t wordAt;  // in words_
        std::uint32_t wordSize;
        std::uint32_t offset;
        std::uint32_t size;
    };

    std::string_view wordOf(const IndexEntry& entry) const {
        return std::string_view(words_).substr(entry.wordAt, entry.wordSize);
    }

    OutputFile& dict_;
    std::string words_;  // every word, one after the other
    std::vector<IndexEntry> entries_;
    std::vector<const IndexEntry*> sorted_;  // entries_ in the index's order, once written
};

}  // namespace velorin
