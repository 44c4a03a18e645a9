#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// The column types of Jet, one row each: the code that starts a column entry (jet/JetFormat.h),
// the name a database description gives it, the bytes its value takes in a row and how a row
// keeps it. The reader, its check and the writer take every type's size and kind from here, so a
// new type is a row of `columnTypes`, then the decoding (store/file/JetNumber.h) and encoding
// (tools/jetwriter/) of its values.
namespace velorin::jet {

inline constexpr std::uint8_t booleanType = 0x01;
inline constexpr std::uint8_t byteType = 0x02;
inline constexpr std::uint8_t integerType = 0x03;
inline constexpr std::uint8_t longType = 0x04;
inline constexpr std::uint8_t currencyType = 0x05;
inline constexpr std::uint8_t singleType = 0x06;
inline constexpr std::uint8_t doubleType = 0x07;
inline constexpr std::uint8_t dateTimeType = 0x08;
inline constexpr std::uint8_t binaryType = 0x09;
inline constexpr std::uint8_t textType = 0x0a;
inline constexpr std::uint8_t oleType = 0x0b;
inline constexpr std::uint8_t memoType = 0x0c;
inline constexpr std::uint8_t guidType = 0x0f;
inline constexpr std::uint8_t decimalType = 0x10;  // Access's Decimal, libmdb's "numeric"
inline constexpr std::uint8_t complexType = 0x12;

// How a row keeps a column's value.
enum class ValueKind : std::uint8_t {
    Flag,    // a Yes/No: the column's bit in the null mask alone
    Number,  // one of Access's number sizes, or Currency
    Text,    // a text among the row's variable-length fields
    Memo,    // a long text: a long value field (jet/JetFormat.h), then the text in or out of the row
    Other,   // dates, binary and OLE data, GUIDs and complex values, which Velorin neither reads nor writes
};

struct ColumnType {
    std::uint8_t code;
    std::string_view name;
    std::optional<std::uint16_t> fixedSize;  // bytes among a row's fixed fields; none when its length varies
    ValueKind kind;

    constexpr bool holdsText() const { return kind == ValueKind::Text || kind == ValueKind::Memo; }
};

// In Access's order, which error messages that list the types keep: the sizes of a Number field
// (Byte to Decimal), then the other types.
inline constexpr std::array columnTypes{
    ColumnType{booleanType, "boolean", 0, ValueKind::Flag},
    ColumnType{byteType, "byte", 1, ValueKind::Number},
    ColumnType{integerType, "integer", 2, ValueKind::Number},
    ColumnType{longType, "long", 4, ValueKind::Number},
    ColumnType{singleType, "single", 4, ValueKind::Number},
    ColumnType{doubleType, "double", 8, ValueKind::Number},
    ColumnType{decimalType, "decimal", 17, ValueKind::Number},
    ColumnType{currencyType, "currency", 8, ValueKind::Number},
    ColumnType{dateTimeType, "datetime", 8, ValueKind::Other},
    ColumnType{binaryType, "binary", std::nullopt, ValueKind::Other},
    ColumnType{textType, "text", std::nullopt, ValueKind::Text},
    ColumnType{oleType, "ole", std::nullopt, ValueKind::Other},
    ColumnType{memoType, "memo", std::nullopt, ValueKind::Memo},
    ColumnType{guidType, "guid", 16, ValueKind::Other},
    ColumnType{complexType, "complex", 4, ValueKind::Other},
};

// The type of a column entry's code; null for a code that names no type.
constexpr const ColumnType* columnType(std::uint8_t code) {
    for (const ColumnType& type : columnTypes) {
        if (type.code == code) return &type;
    }
    return nullptr;
}

// Whether a column of the type holds a long value (jet/JetFormat.h): a field of 12 bytes or more,
// with the value in the row after it or on pages of long values. Its length varies, so that its
// column is never one of the fixed-length fields of a row.
constexpr bool holdsLongValues(std::uint8_t code) { return code == memoType || code == oleType; }

// The type of that name; null for a name that no type has.
constexpr const ColumnType* columnTypeNamed(std::string_view name) {
    for (const ColumnType& type : columnTypes) {
        if (type.name == name) return &type;
    }
    return nullptr;
}

// Every type is found by its code and by its name; a number has a size; a text is never fixed.
constexpr bool columnTypesAreSound() {
    for (const ColumnType& type : columnTypes) {
        if (columnType(type.code) != &type || columnTypeNamed(type.name) != &type) return false;
        if (type.kind == ValueKind::Number && !type.fixedSize) return false;
        if (type.holdsText() && type.fixedSize) return false;
    }
    return true;
}
static_assert(columnTypesAreSound());

}  // namespace velorin::jet
