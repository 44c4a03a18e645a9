#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velorin {

// Text helpers shared by the store and the lookup. Every function takes and gives UTF-8; an
// ill-formed byte sequence in the input reads as U+FFFD REPLACEMENT CHARACTER.

// The text in Unicode Normalization Form C.
std::string nfc(std::string_view utf8);
// The same text, without a copy when it is in NFC already, as most stored texts are; otherwise
// it is normalized into `storage`, which the view then points into.
std::string_view nfc(std::string_view utf8, std::string& storage);

// Makes ICU's normalization data now. ICU makes it on first use, under a once-initialisation of
// its own that a race detector cannot follow, and reaches it from its collators too: the open
// calls this before its threads start, so that every thread finds it made.
void loadNormalizationData();

// The number of characters (code points) of the text after NFC.
std::size_t characterCount(std::string_view utf8);

// The text with every code point case-folded the Turkish way (I folds to ı, İ to i), in NFC
// before and after folding. Two texts that are canonically equivalent once case is ignored have
// the same match key, however they are composed; accents are kept.
std::string matchKey(std::string_view utf8);

}  // namespace velorin
