#include "store/TextMatching.h"

#include "store/text/AccentFold.h"
#include "store/text/UnicodeText.h"

namespace velorin {

std::string matchKey(std::string_view utf8, MatchRule rule) {
    return rule == MatchRule::IgnoringAccents ? caseFoldedKey(accentFold(utf8)) : caseFoldedKey(utf8);
}

}  // namespace velorin
