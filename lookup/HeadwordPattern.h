#pragma once

#include <optional>
#include <string>

namespace velorin {

// The LIKE pattern for a find text: a single character must match a headword as a whole, a
// longer text is the beginning of a headword, and an empty text asks for nothing.
std::optional<std::string> headwordPattern(const std::string& findText);

}  // namespace velorin
