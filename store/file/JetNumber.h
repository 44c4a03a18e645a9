#pragma once

#include <optional>
#include <span>

namespace velorin {

// Whether a column of this libmdb type holds a number of one of Access's sizes: Byte, Integer,
// Long, Single, Double, Decimal or Currency.
bool isJetNumberType(int type);

// The value of a number as a column of that type stores it, as the double nearest to it (see
// ScaledDecimal.h); `scale` is a Decimal column's. Nothing when the bytes are fewer than the type
// stores.
std::optional<double> jetNumber(int type, std::span<const unsigned char> bytes, unsigned scale);

}  // namespace velorin
