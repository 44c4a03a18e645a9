#include "store/index/MeaningRows.h"

#include <cstring>

namespace velorin {
namespace {

constexpr std::uint64_t meaningIsNull = 2;
constexpr std::uint64_t sampleIsNull = 1;

// Seven bits to a byte, low bits first, the top bit telling that more follow.
void appendNumber(std::uint64_t number, std::array<char, 20>& bytes, std::size_t& length) {
    do {
        const auto low = static_cast<unsigned char>(number & 0x7F);
        number >>= 7;
        bytes[length++] = static_cast<char>(number != 0 ? low | 0x80 : low);
    } while (number != 0);
}

std::uint64_t readNumber(const char* bytes, std::size_t& at) {
    std::uint64_t number = 0;
    for (unsigned shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(bytes[at++]);
        number |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) return number;
    }
}

}  // namespace

MeaningRows::Header MeaningRows::header(const Row& row) {
    Header header;
    appendNumber(static_cast<std::uint64_t>(row.meaning.value_or("").size()) << 3 | (row.startsGroup ? groupStartBit : 0) |
                     (row.meaning ? 0 : meaningIsNull) | (row.sample ? 0 : sampleIsNull),
                 header.bytes, header.length);
    appendNumber(row.sample.value_or("").size(), header.bytes, header.length);
    return header;
}

void MeaningRows::write(std::uint32_t place, const Row& row) {
    const Header head = header(row);
    char* at = bytes_.get() + place;
    std::memcpy(at, head.bytes.data(), head.length);
    at += head.length;
    for (const std::string_view text : {row.meaning.value_or(""), row.sample.value_or("")}) {
        std::memcpy(at, text.data(), text.size());
        at += text.size();
    }
}

MeaningRows::Row MeaningRows::row(std::uint32_t place) const {
    const char* bytes = bytes_.get() + place;
    std::size_t at = 0;
    const std::uint64_t first = readNumber(bytes, at);
    const std::size_t sampleLength = readNumber(bytes, at);
    const std::size_t meaningLength = first >> 3;
    Row row;
    row.startsGroup = (first & groupStartBit) != 0;
    if ((first & meaningIsNull) == 0) row.meaning = std::string_view(bytes + at, meaningLength);
    if ((first & sampleIsNull) == 0) row.sample = std::string_view(bytes + at + meaningLength, sampleLength);
    row.next = static_cast<std::uint32_t>(place + at + meaningLength + sampleLength);
    return row;
}

}  // namespace velorin
