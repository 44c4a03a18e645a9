#pragma once

#include <ostream>
#include <string_view>

namespace velorin {

// The UTF-8 text as a JSON string, quotes included, with only what JSON requires escaped.
void writeJsonString(std::ostream& out, std::string_view text);

}  // namespace velorin
