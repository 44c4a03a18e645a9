#include "tools/export/StarDictWriter.h"

#include "tools/export/ExportError.h"
#include "tools/export/StarDictOrder.h"

#include <algorithm>
#include <array>
#include <limits>

namespace velorin {

namespace {

constexpr std::size_t longestWord = 255;

// A 32-bit number in network byte order, as the index stores offsets and sizes.
void appendNumber(std::string& out, std::uint32_t number) {
    // The highest byte comes first: 258 becomes 0, 0, 1, 2.
    const std::array<char, 4> bytes{static_cast<char>(number >> 24), static_cast<char>(number >> 16),
                                    static_cast<char>(number >> 8), static_cast<char>(number)};
    out.append(bytes.data(), bytes.size());
}

}  // namespace

bool StarDictWriter::canIndex(std::string_view word) {
    return !word.empty() && word.size() <= longestWord && word.find('\0') == std::string_view::npos;
}

void StarDictWriter::add(std::string_view word, std::string_view text) {
    constexpr std::uint64_t reach = std::numeric_limits<std::uint32_t>::max();
    // Checked before anything is changed. As the sum fits in 32 bits, the offset and the size each
    // fit as well, and the casts below lose nothing.
    if (dict_.size() + text.size() > reach)
        throw ExportError(0, "the dictionary's text exceeds the 4 GiB that a StarDict 2.4.2 index can address");
    // Recorded before the word and the text are appended, because the current sizes are where both
    // will start. If "ab" with 5 bytes of text comes first, its entry is 0, 2, 0, 5 and the next
    // word starts at 2 with offset 5.
    entries_.push_back({words_.size(), static_cast<std::uint32_t>(word.size()),
                        static_cast<std::uint32_t>(dict_.size()), static_cast<std::uint32_t>(text.size())});
    words_ += word;
    dict_.write(text);
}

void StarDictWriter::writeIndex(OutputFile& idx) {
    sorted_.clear();
    sorted_.reserve(entries_.size());
    for (const IndexEntry& entry : entries_) sorted_.push_back(&entry);
    // Stable, so that entries of one word keep the order in which they came.
    std::stable_sort(sorted_.begin(), sorted_.end(), [this](const IndexEntry* a, const IndexEntry* b) {
        return compareStarDictWords(wordOf(*a), wordOf(*b)) < 0;
    });

    std::string record;
    for (const IndexEntry* entry : sorted_) {
        record.assign(wordOf(*entry));
        record += '\0';
        appendNumber(record, entry->offset);
        appendNumber(record, entry->size);
        idx.write(record);
    }
}

std::size_t StarDictWriter::writeSynonyms(OutputFile& syn,
                                          const std::function<std::string(std::string_view)>& otherSpelling) const {
    struct Synonym {
        std::string word;
        std::uint32_t position;  // of the word's entry in the index
    };
    // A reader that finds a synonym shows its words alone (sdcv does), and it takes words that
    // differ only in the case of ASCII letters for the same word, so a spelling that is a word of
    // its own so ("des" of "dês" beside "des", "irmak" of "ırmak" beside "Irmak") would hide that
    // word: it is left out. The index is sorted by that comparison first, so that the words equal
    // to a spelling under it lie together.
    const auto isWord = [this](std::string_view spelling) {
        const auto found = std::lower_bound(sorted_.begin(), sorted_.end(), spelling,
                                            [this](const IndexEntry* entry, std::string_view text) {
                                                return compareStarDictWordsWithoutCase(wordOf(*entry), text) < 0;
                                            });
        return found != sorted_.end() && compareStarDictWordsWithoutCase(wordOf(**found), spelling) == 0;
    };
    std::vector<Synonym> synonyms;
    for (std::size_t position = 0; position < sorted_.size(); ++position) {
        const std::string_view word = wordOf(*sorted_[position]);
        std::string spelling = otherSpelling(word);
        if (spelling != word && canIndex(spelling) && !isWord(spelling))
            synonyms.push_back({std::move(spelling), static_cast<std::uint32_t>(position)});
    }
    // The same order as the index; a synonym of several words comes once for each.
    std::stable_sort(synonyms.begin(), synonyms.end(),
                     [](const Synonym& a, const Synonym& b) { return compareStarDictWords(a.word, b.word) < 0; });

    std::string record;
    for (const Synonym& synonym : synonyms) {
        record.assign(synonym.word);
        record += '\0';
        appendNumber(record, synonym.position);
        syn.write(record);
    }
    return synonyms.size();
}

std::string StarDictWriter::info(const DictionaryInfo& info, std::uint64_t idxFileSize, std::size_t synonyms) const {
    // The .ifo file holds one option a line.
    const auto option = [](std::string& text, std::string_view name, std::string_view value) {
        if (value.empty()) return;
        // A line break inside a value would end the option and start a bogus one, so each becomes
        // a space.
        std::string line(value);
        std::replace_if(
            line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
        text.append(name).append("=").append(line).append("\n");
    };
    std::string text = "StarDict's dict ifo file\nversion=2.4.2\n";
    option(text, "bookname", info.bookname);
    option(text, "wordcount", std::to_string(entries_.size()));
    // Left out for 0, when exportStarDict discards the .syn file too.
    if (synonyms > 0) option(text, "synwordcount", std::to_string(synonyms));
    option(text, "idxfilesize", std::to_string(idxFileSize));
    option(text, "description", info.description);
    option(text, "date", info.date);
    option(text, "website", info.website);
    option(text, "email", info.email);
    option(text, "sametypesequence", "m");
    return text;
}

}  // namespace velorin
