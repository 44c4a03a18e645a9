/*
 * Writes a WordId in decimal, as a string or to a stream.
 */
#include "store/WordId.h"

#include <charconv>
#include <ostream>

namespace velorin {

std::string toString(WordId id) {
    // A 64-bit integer needs at most 20 characters, sign included.
    char text[32];
    const auto result = std::to_chars(std::begin(text), std::end(text), id.value());
    return std::string(text, result.ptr);
}

std::ostream& operator<<(std::ostream& out, WordId id) { return out << toString(id); }

}  // namespace velorin
