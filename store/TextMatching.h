#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velorin {

// How the dictionary compares a find text with its texts: through match keys, both sides in NFC
// with case ignored the Turkish way. UTF-8 in and out; ill-formed bytes read as U+FFFD.
enum class MatchRule {
    // Accents are kept, and I folds to ı, İ to i: the window's matching.
    KeepingAccents,
    // Every accent is removed as well, and ı, I, İ and i all fold to i, so that "cok" finds "çok"
    // and "ogretmen" finds "Öğretmen".
    IgnoringAccents,
};

// The text's match key under the rule: two texts match under it exactly when their keys are
// equal, however either is composed or cased.
std::string matchKey(std::string_view utf8, MatchRule rule);

// The number of characters (code points) of the text after NFC, as a LIKE pattern counts them.
std::size_t characterCount(std::string_view utf8);

}  // namespace velorin
