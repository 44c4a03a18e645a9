#include "store/index/FirstRowByText.h"

namespace velorin {

FirstRowByText::FirstRowByText(std::uint32_t rows)
    : slots_(std::uint64_t{rows} * 4 / 3 + 1),
      // Row numbers plus one run up to `rows`.
      rowBits_(static_cast<unsigned>(std::bit_width(rows))) {}

}  // namespace velorin
