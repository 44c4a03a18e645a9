#pragma once

#include "tests/robust/JetFileMap.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace velorin::testing {

using Bytes = std::vector<std::uint8_t>;

// One damage: changes the bytes of a sound file, whose structures the map shows.
using Damage = std::function<void(Bytes&, const JetFileMap&)>;
using Offset = std::function<std::uint64_t(const JetFileMap&)>;
using PageNumber = std::function<std::uint32_t(const JetFileMap&)>;

Damage truncateAt(const Offset& size);
Damage flipBit(const Offset& at, int bit);
Damage put16(const Offset& at, const std::function<std::uint16_t(const JetFileMap&)>& value);
Damage put32(const Offset& at, const std::function<std::uint32_t(const JetFileMap&)>& value);
// Writes the bytes of one page over another, as a page written to the wrong place.
Damage copyPage(const PageNumber& from, const PageNumber& to);
// Makes the Memo value stored in its row that holds `text` (as Jet 4 stores it compressed) point
// at a row elsewhere instead; the file must store that value in its row.
Damage pointMemoAt(std::string_view text, const std::function<std::uint32_t(const JetFileMap&)>& rowPointer);
Offset fixed(std::uint64_t offset);

}  // namespace velorin::testing
