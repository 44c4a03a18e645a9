#include "lookup/WordLookup.h"

#include "lookup/Blanks.h"
#include "lookup/HeadwordPattern.h"
#include "lookup/MeaningItem.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace velorin {

namespace {

constexpr std::string_view headwordMarker = "(nia)";

// Whether the eight or four bytes of `chunk` hold the byte whose copies fill `pattern`.
template <class Chunk>
bool chunkHolds(const char* bytes, Chunk pattern)
{
    constexpr Chunk ones = static_cast<Chunk>(0x0101010101010101);
    constexpr Chunk highs = static_cast<Chunk>(0x8080808080808080);
    Chunk chunk = 0;
    std::memcpy(&chunk, bytes, sizeof chunk);
    chunk ^= pattern;  // a zero byte where the byte is
    return ((chunk - ones) & ~chunk & highs) != 0;
}

// Whether the text holds the byte, tested four or eight bytes at a time: a keystroke tests
// thousands of short headwords for the marker, and a loop over bytes or a call of the library's
// search costs more than this on each. Texts of 4 to 15 bytes, most headwords, are covered by
// four overlapping 4-byte chunks whose places need no branch, so that the varying lengths cost no
// mispredicted jumps.
bool holdsByte(std::string_view text, char byte)
{
    const auto filled = [byte](auto ones) { return static_cast<decltype(ones)>(ones * static_cast<unsigned char>(byte)); };
    const std::size_t size = text.size();
    if (size < sizeof(std::uint32_t))
        return text.find(byte) != std::string_view::npos;
    if (size < 4 * sizeof(std::uint32_t)) {
        const std::uint32_t pattern = filled(std::uint32_t{0x01010101});
        const std::size_t last = size - sizeof(std::uint32_t);
        const char* bytes = text.data();
        return chunkHolds(bytes, pattern) | chunkHolds(bytes + std::min<std::size_t>(4, last), pattern) |
               chunkHolds(bytes + std::min<std::size_t>(8, last), pattern) | chunkHolds(bytes + last, pattern);
    }
    const std::uint64_t pattern = filled(std::uint64_t{0x0101010101010101});
    for (std::size_t at = 0; at + sizeof(std::uint64_t) < size; at += sizeof(std::uint64_t))
        if (chunkHolds(text.data() + at, pattern))
            return true;
    return chunkHolds(text.data() + size - sizeof(std::uint64_t), pattern);
}

bool hasMarker(std::string_view headword)
{
    return headword.size() >= headwordMarker.size() && holdsByte(headword, headwordMarker.front()) &&
           headword.find(headwordMarker) != std::string_view::npos;
}

bool isListed(const DictionaryDirection& direction, std::string_view headword)
{
    // A headword without text cannot be told from the others or looked up by its text.
    if (headword.empty())
        return false;
    return !(direction.hidesMarkedHeadwords && hasMarker(headword));
}

}  // namespace

void WordLookup::findChanged()
{
    view_.setHeadword({});
    view_.setMeaning({});
    view_.setSample({});
    view_.clearWords();
    view_.clearMeanings();

    const auto pattern = headwordPattern(view_.findText());
    if (!pattern)
        return;

    std::vector<std::string_view> headwords = store_.listHeadwords(*pattern);
    const DictionaryDirection& direction = store_.direction();
    std::erase_if(headwords, [&](std::string_view headword) { return !isListed(direction, headword); });
    if (headwords.empty())
        return;
    view_.appendWords(headwords);
    view_.selectFirstWord();
}

void WordLookup::wordSelected()
{
    // The headword is looked up as listed: trimming it first would miss a stored headword that
    // has blanks at either end.
    const std::string headword = view_.selectedWord();
    view_.setHeadword(trimBlanks(headword));

    std::vector<std::string_view> meanings;
    if (const auto wordId = store_.findHeadwordId(headword))
        meanings = store_.listMeanings(*wordId);

    view_.clearMeanings();
    for (std::size_t index = 0; index < meanings.size(); ++index)
        view_.appendMeaning(meaningItem(index + 1, meanings[index]));

    if (meanings.empty()) {
        // A headword without a wordID or without meanings has nothing to show there, and no box
        // may go on showing an earlier headword's meaning.
        view_.setMeaning({});
        view_.setSample({});
        return;
    }
    view_.selectFirstMeaning();
}

void WordLookup::meaningSelected()
{
    const std::string item = view_.selectedMeaning();
    const std::string_view meaning = meaningOfItem(item);
    view_.setMeaning(trimBlanks(meaning));

    const auto sample = store_.findSampleStatement(meaning);
    view_.setSample(sample ? trimBlanks(*sample) : std::string_view{});
}

}  // namespace velorin
