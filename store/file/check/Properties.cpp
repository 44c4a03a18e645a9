#include "store/file/check/Properties.h"

#include "jet/ColumnTypes.h"

#include <cstring>
#include <optional>

namespace velorin::check {
namespace {

constexpr std::uint16_t propertyNamesRecord = 0x80;  // the names, then blocks of types 0 to 2
constexpr std::uint16_t lastPropertyBlockRecord = 0x02;

// The types of property values that libmdb turns into text without a complaint on stderr: every
// type of jet/ColumnTypes.h, all of which it knows (store/file/LibmdbColumnTypes.h), but a
// Decimal. Binary and OLE data it shows by their length, a Memo it takes for a text.
bool isQuietPropertyType(std::uint8_t type) { return jet::columnType(type) && type != jet::decimalType; }

std::size_t checkPropertyNames(const Bytes& record, const std::string& what) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < record.size(); ++count) {
        pos += 2 + read16(record, pos);
        require(pos <= record.size(), what + " hold a name past the end of its record");
    }
    return count;
}

void checkPropertyBlock(const Bytes& record, std::size_t names, const std::string& what) {
    std::size_t pos = 6 + static_cast<std::size_t>(read16(record, 4));
    require(pos <= record.size(), what + " hold a block name past the end of its record");
    while (pos < record.size()) {
        require(pos + 8 <= record.size(), what + " end within a property");
        const std::size_t length = read16(record, pos);
        if (read16(record, pos + 4) >= names) return;  // libmdb stops at an unknown name
        require(length >= 8 && pos + length <= record.size(), what + " hold a property of a wrong length");
        require(8 + static_cast<std::size_t>(read16(record, pos + 6)) <= length,
                what + " hold a value longer than its property");
        require(isQuietPropertyType(record[pos + 3]), what + " hold a value of a type libmdb cannot show");
        pos += length;
    }
}

}  // namespace

void checkProperties(const Bytes& value, const std::string& where) {
    const std::string what = where + ": its properties";
    require(value.size() >= 4 && (std::memcmp(value.data(), "KKD", 4) == 0 || std::memcmp(value.data(), "MR2", 4) == 0),
            what + " carry no known signature");
    std::optional<std::size_t> names;
    for (std::size_t pos = 4; pos < value.size();) {
        require(pos + 6 <= value.size(), what + " end within a record header");
        const std::uint32_t length = read32(value, pos);
        require(length >= 6 && length <= value.size() - pos, what + " hold a record of a wrong length");
        const std::uint16_t type = read16(value, pos + 4);
        const Bytes record(value.begin() + static_cast<std::ptrdiff_t>(pos + 6),
                           value.begin() + static_cast<std::ptrdiff_t>(pos + length));
        if (type == propertyNamesRecord) {
            names = checkPropertyNames(record, what);
        } else {
            require(type <= lastPropertyBlockRecord, what + " hold a record of an unknown type");
            require(names.has_value(), what + " hold values before their names");
            checkPropertyBlock(record, *names, what);
        }
        pos += length;
    }
}

}  // namespace velorin::check
