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
void appendNumber(std::string& out, std::uint32_t number)
{
    const std::array<char, 4> bytes{static_cast<char>(number >> 24), static_cast<char>(number >> 16),
                                    static_cast<char>(number >> 8), static_cast<char>(number)};
    out.append(bytes.data(), bytes.size());
}

}  // namespace

bool StarDictWriter::canIndex(std::string_view word)
{
    return !word.empty() && word.size() <= longestWord && word.find('\0') == std::string_view::npos;
}

void StarDictWriter::add(std::string_view word, std::string_view text)
{
    constexpr std::uint64_t reach = std::numeric_limits<std::uint32_t>::max();
    if (dict_.size() + text.size() > reach)
        throw ExportError(0, "the dictionary's text exceeds the 4 GiB that a StarDict 2.4.2 index can address");
    entries_.push_back({words_.size(), static_cast<std::uint32_t>(word.size()),
                        static_cast<std::uint32_t>(dict_.size()), static_cast<std::uint32_t>(text.size())});
    words_ += word;
    dict_.write(text);
}

void StarDictWriter::writeIndex(OutputFile& idx) const
{
    std::vector<const IndexEntry*> sorted;
    sorted.reserve(entries_.size());
    for (const IndexEntry& entry : entries_)
        sorted.push_back(&entry);
    std::sort(sorted.begin(), sorted.end(), [this](const IndexEntry* a, const IndexEntry* b) {
        return compareStarDictWords(wordOf(*a), wordOf(*b)) < 0;
    });

    std::string record;
    for (const IndexEntry* entry : sorted) {
        record.assign(wordOf(*entry));
        record += '\0';
        appendNumber(record, entry->offset);
        appendNumber(record, entry->size);
        idx.write(record);
    }
}

std::string StarDictWriter::info(std::string_view bookname, std::uint64_t idxFileSize) const
{
    std::string text = "StarDict's dict ifo file\nversion=2.4.2\nbookname=";
    text += bookname;
    text += "\nwordcount=" + std::to_string(entries_.size());
    text += "\nidxfilesize=" + std::to_string(idxFileSize);
    text += "\nsametypesequence=m\n";
    return text;
}

}  // namespace velorin
