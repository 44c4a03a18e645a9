#pragma once

#include <string>
#include <string_view>

namespace velorin {

// The text as a reader types it without accents and without caring for case, as the match rule
// that ignores accents folds it (see store/TextMatching.h): case-folded, decomposed (NFD), every
// combining mark removed, and the dotless ı folded to i as well, so that "Çok", "şikandin",
// "destnimêj" and "Öğretmen" become "cok", "sikandin", "destnimej" and "ogretmen", and I, İ, ı
// and i all become i. The result is in NFC. UTF-8 in and out; ill-formed bytes read as U+FFFD.
std::string accentFold(std::string_view utf8);

}  // namespace velorin
