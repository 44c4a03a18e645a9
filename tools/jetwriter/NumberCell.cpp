#include "tools/jetwriter/NumberCell.h"

#include "tools/jetwriter/CellValue.h"
#include "tools/jetwriter/ValueError.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace velorin::jetwriter {

namespace {

constexpr int currencyScale = 4;
constexpr std::uint8_t decimalNegative = 0x80;

[[noreturn]] void outOfRange(std::string_view text, std::uint8_t type) {
    throw ValueError(std::string(text) + " is out of range for a " + std::string(typeOf(type).name) + " column");
}

// Writes as many low-order bytes as the span has and drops the rest, so the caller must have
// checked the range. The 32-bit pattern of -2 becomes FE FF in a two-byte field.
void putLittleEndian(std::span<std::uint8_t> to, std::uint64_t value) {
    for (std::uint8_t& byte : to) {
        byte = static_cast<std::uint8_t>(value);
        value >>= 8;
    }
}

// A float or double written in decimal: digits with an optional sign, point and exponent.
template <typename Float>
Float parseFloat(std::string_view text, std::uint8_t type) {
    // from_chars would also take "inf" and "nan", which no column of Access holds.
    const bool decimal = !text.empty() && text.find_first_not_of("0123456789+-.eE") == std::string_view::npos;
    Float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (!decimal || (error != std::errc{} && error != std::errc::result_out_of_range) ||
        end != text.data() + text.size())
        throw ValueError("'" + std::string(text) + "' is not a decimal number");
    if (error == std::errc::result_out_of_range || !std::isfinite(value)) outOfRange(text, type);
    return value;
}

// A fixed-point text ("-12.34") as a count of 10^-scale units: its sign and its decimal digits,
// without leading zeros ("1234" for scale 2; "" for zero).
struct ScaledDigits {
    bool negative = false;
    std::string digits;
};

ScaledDigits scaledDigits(std::string_view text, int scale, std::uint8_t type) {
    const std::string shown(text);
    ScaledDigits result;
    if (!text.empty() && text.front() == '-') {
        result.negative = true;
        text.remove_prefix(1);
    }
    const std::size_t point = std::min(text.find('.'), text.size());
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point < text.size() ? text.substr(point + 1) : std::string_view();
    const auto isDigits = [](std::string_view part) {
        return !part.empty() && std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!isDigits(whole) || (point < text.size() && !isDigits(fraction)))
        throw ValueError("'" + shown + "' is not a fixed-point number");
    if (fraction.size() > static_cast<std::size_t>(scale)) {
        throw ValueError(shown + " has more than the " + std::to_string(scale) + " digits after the point of its " +
                         std::string(typeOf(type).name) + " column");
    }
    result.digits = std::string(whole) + std::string(fraction) + std::string(scale - fraction.size(), '0');
    result.digits.erase(0, std::min(result.digits.find_first_not_of('0'), result.digits.size()));
    if (result.digits.empty()) result.negative = false;
    return result;
}

void encodeCurrency(std::string_view text, std::span<std::uint8_t> to) {
    const ScaledDigits number = scaledDigits(text, currencyScale, jet::currencyType);
    std::uint64_t count = 0;
    const auto [end, error] = std::from_chars(number.digits.data(), number.digits.data() + number.digits.size(), count);
    const std::uint64_t most = std::uint64_t{std::numeric_limits<std::int64_t>::max()} + (number.negative ? 1 : 0);
    if ((!number.digits.empty() && error != std::errc{}) || count > most) outOfRange(text, jet::currencyType);
    putLittleEndian(to, number.negative ? 0 - count : count);
}

void encodeDecimal(const NumberFormat& format, std::string_view text, std::span<std::uint8_t> to) {
    const ScaledDigits number = scaledDigits(text, format.scale, jet::decimalType);
    if (number.digits.size() > static_cast<std::size_t>(format.precision)) {
        throw ValueError(std::string(text) + " has more than the " + std::to_string(format.precision) +
                         " digits of its decimal column");
    }
    // The magnitude in base 2^32, the most significant word first; 28 digits need 94 bits.
    std::array<std::uint32_t, 4> words{};
    for (const char digit : number.digits) {
        std::uint64_t carry = static_cast<std::uint64_t>(digit - '0');
        for (auto word = words.rbegin(); word != words.rend(); ++word) {
            const std::uint64_t part = std::uint64_t{*word} * 10 + carry;
            *word = static_cast<std::uint32_t>(part);
            carry = part >> 32;
        }
    }
    to[0] = number.negative ? decimalNegative : 0;
    for (std::size_t i = 0; i < words.size(); ++i) putLittleEndian(to.subspan(1 + 4 * i, 4), words[i]);
}

}  // namespace

void encodeNumber(const NumberFormat& format, std::string_view text, std::span<std::uint8_t> to) {
    switch (format.type) {
    case jet::byteType:
    case jet::integerType:
    case jet::longType:
        putLittleEndian(to, static_cast<std::uint32_t>(parseInteger(format.type, text)));
        return;
    case jet::singleType:
        putLittleEndian(to, std::bit_cast<std::uint32_t>(parseFloat<float>(text, format.type)));
        return;
    case jet::doubleType:
        putLittleEndian(to, std::bit_cast<std::uint64_t>(parseFloat<double>(text, format.type)));
        return;
    case jet::currencyType:
        encodeCurrency(text, to);
        return;
    case jet::decimalType:
        encodeDecimal(format, text, to);
        return;
    default:
        throw ValueError("a " + std::string(typeOf(format.type).name) + " column holds no numbers");
    }
}

}  // namespace velorin::jetwriter
