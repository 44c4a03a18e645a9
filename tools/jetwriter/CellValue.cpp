#include "tools/jetwriter/CellValue.h"

#include "tools/jetwriter/JetText.h"
#include "tools/jetwriter/NumberCell.h"
#include "tools/jetwriter/ValueError.h"

#include <array>
#include <charconv>
#include <limits>
#include <string>

namespace velorin::jetwriter {

namespace {

struct Range {
    std::int64_t least;
    std::int64_t most;
};

Range rangeOf(std::uint8_t type) {
    switch (type) {
    case jet::byteType:
        return {0, 255};
    case jet::integerType:
        return {std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()};
    default:
        return {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
    }
}

bool isDecimal(std::string_view digits) {
    // One minus sign may lead, but "-" alone, "+5" and " 5" are refused, while "007" passes.
    if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
    if (digits.empty()) return false;
    for (const char c : digits) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace

std::int32_t parseInteger(std::uint8_t type, std::string_view digits) {
    const std::string shown(digits);
    if (!isDecimal(digits)) throw ValueError("'" + shown + "' is not a decimal integer");
    const Range range = rangeOf(type);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc{} || end != digits.data() + digits.size() || value < range.least || value > range.most) {
        throw ValueError(shown + " is out of range for a " + std::string(typeOf(type).name) + " column (" +
                         std::to_string(range.least) + " to " + std::to_string(range.most) + ")");
    }
    return static_cast<std::int32_t>(value);
}

void checkTextLength(std::size_t length, int maxLength) {
    if (length > static_cast<std::size_t>(maxLength)) {
        throw ValueError("the text is " + std::to_string(length) + " characters long, more than the " +
                         std::to_string(maxLength) + " of its column");
    }
}

void checkCell(const ColumnDef& column, const Cell& cell) {
    if (!cell) return;
    const jet::ColumnType& type = typeOf(column.type);
    if (type.kind == jet::ValueKind::Number) {
        std::array<std::uint8_t, mostNumberBytes> bytes{};
        encodeNumber({column.type, column.precision, column.scale}, *cell, std::span(bytes).first(*type.fixedSize));
    } else {
        std::u16string text;
        toUtf16(*cell, text);
        if (type.kind == jet::ValueKind::Text) checkTextLength(text.size(), column.textLength);
    }
}

const jet::ColumnType& typeOf(std::uint8_t code) {
    const jet::ColumnType* type = jet::columnType(code);
    if (!type) throw ValueError("no column type has the code " + std::to_string(code));
    return *type;
}

bool isWritten(const jet::ColumnType& type) { return type.kind == jet::ValueKind::Number || type.holdsText(); }

}  // namespace velorin::jetwriter
