#include "store/file/ScaledDecimal.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace velorin {

double nearestDouble(const ScaledDecimal& number) {
    // The magnitude's decimal digits, least significant first, by long division in base 2^32.
    std::array<std::uint32_t, 4> rest = number.magnitude;
    std::string digits;
    do {
        std::uint64_t remainder = 0;
        for (std::uint32_t& word : rest) {
            const std::uint64_t part = remainder << 32 | word;
            word = static_cast<std::uint32_t>(part / 10);
            remainder = part % 10;
        }
        digits.push_back(static_cast<char>('0' + remainder));
    } while (std::any_of(rest.begin(), rest.end(), [](std::uint32_t word) { return word != 0; }));

    // from_chars rounds the exact decimal text correctly, which scaling a double by 10^-scale
    // would not do for every value. A value too small for a double reads as zero.
    std::string text = number.negative ? "-" : "";
    text.append(digits.rbegin(), digits.rend());
    text += "e-" + std::to_string(number.scale);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace velorin
