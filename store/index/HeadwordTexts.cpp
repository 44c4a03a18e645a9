#include "store/index/HeadwordTexts.h"

#include <cstring>

namespace velorin {

std::uint32_t HeadwordTexts::entryBytes(std::string_view word, std::string_view key) {
    if (isWord(key, word)) return static_cast<std::uint32_t>(word.size());
    const auto bytes = static_cast<std::uint32_t>(word.size() + key.size());
    return key.size() == word.size() ? bytes : bytes + lengthBytes(word.size());
}

char* HeadwordTexts::writeLength(char* at, std::size_t length) {
    for (; length >= 0x80; length >>= 7) *at++ = static_cast<char>((length & 0x7FU) | 0x80U);
    *at++ = static_cast<char>(length);
    return at;
}

void HeadwordTexts::write(char* text, std::uint32_t& start, std::string_view word, std::string_view key) {
    // Only this rank's start is read and marked, so that the ranks are written at once.
    char* at = text + start;
    if (isWord(key, word)) {
        std::memcpy(at, word.data(), word.size());
        return;
    }
    if (key.size() != word.size()) {
        at = writeLength(at, word.size());
        start |= lengthBit;
    }
    std::memcpy(at, word.data(), word.size());
    std::memcpy(at + word.size(), key.data(), key.size());
    start |= ownKeyBit;
}

bool HeadwordTexts::lengthFits(const char* text, std::uint32_t start, std::uint32_t end) {
    // At most five bytes, as a length below 2^32 takes.
    std::uint64_t length = 0;
    for (unsigned shift = 0; shift < 35 && start < end; shift += 7) {
        const auto byte = static_cast<unsigned char>(text[start++]);
        length |= std::uint64_t{byte & 0x7FU} << shift;
        if (byte < 0x80) return length <= end - start;
    }
    return false;
}

HeadwordTexts HeadwordTexts::fromSections(SectionsIn& in, const Executor& executor) {
    HeadwordTexts texts;
    texts.bytes_ = in.next<char>();
    texts.starts_ = in.next<std::uint32_t>();
    const ViewedArray<std::uint32_t>& starts = texts.starts_;
    // The first entry begins at 0 and the last ends where the bytes do, both without marks.
    require(!starts.empty() && (starts[0] & ~kindBits) == 0 && starts.back() == texts.bytes_.size());
    const char* text = texts.bytes_.data();
    requireEach(starts.size() - 1, executor, [&](std::size_t rank) {
        const std::uint32_t bits = starts[rank];
        const std::uint32_t start = bits & ~kindBits;
        const std::uint32_t end = starts[rank + 1] & ~kindBits;
        // Every bound is checked here, as the ranks are checked at once and in any order.
        if (start > end || end > texts.bytes_.size() || ((bits & lengthBit) && !(bits & ownKeyBit))) return false;
        return !(bits & lengthBit) || lengthFits(text, start, end);
    });
    return texts;
}

}  // namespace velorin
