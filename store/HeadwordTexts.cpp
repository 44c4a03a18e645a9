#include "store/HeadwordTexts.h"

#include <cstring>

namespace velorin {

void HeadwordTexts::write(std::size_t rank, std::string_view word, std::string_view key) {
    char* at = bytes_.get() + starts_[rank];
    std::memcpy(at, word.data(), word.size());
    // A word is never empty when its key differs from it, so a key start after the word's start
    // tells that the key has bytes of its own.
    if (key == word) {
        keyStarts_[rank] = starts_[rank];
    } else {
        keyStarts_[rank] = starts_[rank] + static_cast<std::uint32_t>(word.size());
        std::memcpy(at + word.size(), key.data(), key.size());
    }
}

}  // namespace velorin
