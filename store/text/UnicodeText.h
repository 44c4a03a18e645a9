#pragma once

#include "store/TextMatching.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace velorin {

// The store's Unicode helpers (characterCount and the match keys of both rules, which the lookup
// uses too, are declared in store/TextMatching.h). Every function takes and gives UTF-8; an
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

// The match key that keeps accents: the text with every code point case-folded the Turkish way
// (I folds to ı, İ to i), in NFC before and after folding. Two texts that are canonically
// equivalent once case is ignored have the same key, however they are composed.
std::string caseFoldedKey(std::string_view utf8);

}  // namespace velorin
