#pragma once

#include <string_view>

namespace velorin {

// The order of the words in a StarDict index, as StarDict's own tools sort them and its readers
// search them: g_ascii_strcasecmp (bytes compared unsigned, with only A to Z folded to lower
// case), then strcmp for words that compare equal so. Negative, 0 or positive like strcmp.
int compareStarDictWords(std::string_view a, std::string_view b);
// The first of the two comparisons alone, g_ascii_strcasecmp: words it finds equal are one word
// to StarDict's search.
int compareStarDictWordsWithoutCase(std::string_view a, std::string_view b);

}  // namespace velorin
