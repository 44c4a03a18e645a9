#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velorin::bench {

// One kind of find text that a keystroke is measured with, and the texts of that kind.
struct FindTextKind {
    std::string name;                // as the table shows it
    std::vector<std::string> texts;  // typed into the find box, one keystroke each
    bool isPrefix = false;           // a 2- or 3-character prefix, which the targets are about
};

// The find texts of one run, picked from the direction's headwords with a fixed seed so that
// every engine and every run sees the same texts: one character, 2- and 3-character prefixes of
// existing headwords, a text that begins no headword, "%" alone, and "%" followed by two
// characters from inside a headword. Only headwords without LIKE wildcards or quotes are used.
// `noMatch` must begin no headword; the caller checks that on the data.
std::vector<FindTextKind> pickFindTexts(const std::vector<std::string>& headwords, std::size_t prefixesPerKind,
                                        std::uint32_t seed, const std::string& noMatch);

// The LIKE pattern a find text asks for, by the lookup's rule: one character must match a
// headword as a whole, a longer text is the beginning of one. Empty for an empty text.
std::string headwordPattern(std::string_view findText);

}  // namespace velorin::bench
