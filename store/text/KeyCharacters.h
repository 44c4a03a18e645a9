#pragma once

#include <cstddef>
#include <string_view>

namespace velorin {

// Match keys are well-formed UTF-8 (see UnicodeText.h), so a lead byte tells the length of its
// character.
constexpr std::size_t keyCharacterLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return 4;
}

// The bytes of the key's first `characters` characters; npos when the key has fewer.
constexpr std::size_t keyPrefixBytes(std::string_view key, std::size_t characters) {
    std::size_t at = 0;
    for (; characters > 0; --characters) {
        if (at >= key.size()) return std::string_view::npos;
        at += keyCharacterLength(static_cast<unsigned char>(key[at]));
    }
    return at <= key.size() ? at : std::string_view::npos;
}

}  // namespace velorin
