#include "store/index/CompactWordIds.h"

#include <cmath>
#include <limits>

namespace velorin {

double CompactWordIds::noLargeId() { return std::numeric_limits<double>::quiet_NaN(); }

bool CompactWordIds::fitsSmall(WordId id) {
    // -0 is kept as it is, in eight bytes: a small id would give it back as 0.
    const double value = id.value();
    return value >= 0 && !std::signbit(value) && value < noSmallId && std::floor(value) == value;
}

}  // namespace velorin
