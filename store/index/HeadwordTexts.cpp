#include "store/index/HeadwordTexts.h"

#include <cstring>

namespace velorin {

void HeadwordTexts::write(std::size_t rank, std::string_view word, std::string_view key) {
    // Only this rank's start is read and marked, so that the ranks are written at once.
    char* at = bytes_.get() + starts_[rank];
    std::memcpy(at, word.data(), word.size());
    if (!isWord(key, word)) {
        std::memcpy(at + word.size(), key.data(), key.size());
        starts_[rank] |= ownKeyBit;
    }
}

}  // namespace velorin
