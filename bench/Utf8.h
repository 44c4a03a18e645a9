#pragma once

#include <cstddef>
#include <string_view>

namespace velorin::bench {

// Counting and cutting UTF-8 by code points, for picking prefixes and lining up the table.

inline bool isContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

inline std::size_t codePointCount(std::string_view text) {
    std::size_t count = 0;
    for (const char byte : text) count += isContinuationByte(byte) ? 0 : 1;
    return count;
}

// The first `count` code points of the text; all of it when shorter.
inline std::string_view utf8Prefix(std::string_view text, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t taken = 0; end < text.size() && taken < count; ++taken) {
        ++end;
        while (end < text.size() && isContinuationByte(text[end])) ++end;
    }
    return text.substr(0, end);
}

}  // namespace velorin::bench
