/*
 * Validates table and column names and compares them without regard to ASCII case. The name is
 * converted to UTF-16 first, so the checks count UTF-16 units and not the bytes of the UTF-8 text.
 */
#include "tools/jetwriter/Names.h"

#include "tools/jetwriter/JetText.h"
#include "tools/jetwriter/ValueError.h"

#include <algorithm>
#include <string>

namespace velorin::jetwriter {

namespace {

constexpr std::size_t mostNameCharacters = 64;
constexpr std::u16string_view forbiddenCharacters = u".!`[]";

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

void checkName(std::string_view kind, std::string_view name) {
    const std::string shown(kind);
    std::u16string characters;
    try {
        toUtf16(name, characters);
    } catch (const ValueError&) {
        throw ValueError(shown + " name is not well-formed UTF-8");
    }
    if (characters.empty()) throw ValueError(shown + " name is empty");
    // A character outside the basic plane takes two units, so 33 of them already exceed the limit.
    if (characters.size() > mostNameCharacters) {
        throw ValueError(shown + " name " + std::string(name) + " is longer than 64 characters");
    }
    const bool forbidden = std::any_of(characters.begin(), characters.end(), [](char16_t c) {
        return c < 0x20 || c == 0x7f || forbiddenCharacters.find(c) != std::u16string_view::npos;
    });
    if (forbidden) {
        throw ValueError(shown + " name " + std::string(name) + " holds a character that names may not hold");
    }
}

// Bytes other than A to Z must match exactly. The sizes are compared first because std::equal
// reads as many bytes from b as a has.
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

}  // namespace velorin::jetwriter
