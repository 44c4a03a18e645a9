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

void HeadwordTexts::write(std::size_t rank, std::string_view word, std::string_view key) {
    // Only this rank's start is read and marked, so that the ranks are written at once.
    char* at = bytes_.get() + starts_[rank];
    if (isWord(key, word)) {
        std::memcpy(at, word.data(), word.size());
        return;
    }
    if (key.size() != word.size()) {
        at = writeLength(at, word.size());
        starts_[rank] |= lengthBit;
    }
    std::memcpy(at, word.data(), word.size());
    std::memcpy(at + word.size(), key.data(), key.size());
    starts_[rank] |= ownKeyBit;
}

}  // namespace velorin
