#pragma once

#include <array>
#include <cstdint>

namespace velorin {

// A decimal number as Jet stores Decimal and Currency values: an unsigned magnitude of 128 bits,
// a sign and a scale, the value being ±magnitude × 10^-scale.
struct ScaledDecimal {
    std::array<std::uint32_t, 4> magnitude;  // the most significant 32 bits first
    bool negative;
    unsigned scale;
};

// The double nearest to the value (rounded once, to nearest even): what a comparison with a
// Double column sees of it.
double nearestDouble(const ScaledDecimal& number);

}  // namespace velorin
