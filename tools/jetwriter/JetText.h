#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jet {

// Converts UTF-8 to UTF-16 into `out`. Throws ValueError on ill-formed UTF-8.
void toUtf16(std::string_view utf8, std::u16string& out);

// Appends the text as Jet 4 stores it: UCS-2 little-endian, or, when `mayCompress` and it saves
// space, the compressed form (FF FE, then runs of one-byte characters and of two-byte characters,
// a 0 byte switching between them).
void appendJetText(std::u16string_view text, bool mayCompress, std::vector<std::uint8_t>& out);

}  // namespace jet
