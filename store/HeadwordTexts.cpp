#include "store/HeadwordTexts.h"

#include <cstring>

namespace velorin {

void HeadwordTexts::write(std::size_t rank, std::string_view word, std::string_view key) {
    char* at = bytes_.get() + starts_[rank];  // no start holds ownKeyBit yet
    std::memcpy(at, word.data(), word.size());
    if (key != word) std::memcpy(at + word.size(), key.data(), key.size());
}

}  // namespace velorin
