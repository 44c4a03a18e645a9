#include "tools/export/StarDictOrder.h"

#include <algorithm>
#include <cstddef>

namespace velorin {

namespace {

int asciiLower(unsigned char byte) { return byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte; }

int compareBytes(std::string_view a, std::string_view b, int (*fold)(unsigned char)) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t index = 0; index < common; ++index) {
        // Without the casts a signed char would make UTF-8 bytes from 0x80 up negative and sort
        // them before ASCII.
        const int difference = fold(static_cast<unsigned char>(a[index])) - fold(static_cast<unsigned char>(b[index]));
        if (difference != 0) return difference;
    }
    // A word that begins another comes first: "de" before "dem".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int unfolded(unsigned char byte) { return byte; }

}  // namespace

int compareStarDictWordsWithoutCase(std::string_view a, std::string_view b) { return compareBytes(a, b, asciiLower); }

int compareStarDictWords(std::string_view a, std::string_view b) {
    const int folded = compareStarDictWordsWithoutCase(a, b);
    return folded != 0 ? folded : compareBytes(a, b, unfolded);
}

}  // namespace velorin
