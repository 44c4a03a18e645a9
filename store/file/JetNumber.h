#pragma once

#include "jet/ColumnTypes.h"

#include <optional>
#include <span>

namespace velorin {

// The value of a number as a column of that type stores it, as the double nearest to it (see
// ScaledDecimal.h); `scale` is a Decimal column's. Nothing when the type holds no number or the
// bytes are fewer than it stores.
std::optional<double> jetNumber(const jet::ColumnType& type, std::span<const unsigned char> bytes, unsigned scale);

}  // namespace velorin
