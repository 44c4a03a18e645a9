#pragma once

#include <string_view>

namespace velorin {

// The text without its leading and trailing blanks. Only U+0020 counts as a blank: tabs,
// newlines and no-break spaces are kept, since they are part of what the dictionary stores.
std::string_view trimBlanks(std::string_view text);

}  // namespace velorin
