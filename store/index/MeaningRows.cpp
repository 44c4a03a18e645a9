#include "store/index/MeaningRows.h"

#include <cstring>

namespace velorin {
namespace {

// A number of a header, as readNumber reads it.
void appendNumber(std::uint64_t number, std::array<char, 20>& bytes, std::size_t& length) {
    // Runs at least once, so that zero still takes a byte; 300 becomes 0xAC, 0x02.
    do {
        const auto low = static_cast<unsigned char>(number & 0x7F);
        number >>= 7;
        bytes[length++] = static_cast<char>(number != 0 ? low | 0x80 : low);
    } while (number != 0);
}

}  // namespace

MeaningRows::Header MeaningRows::header(const Row& row) {
    Header header;
    // A 5-byte meaning that starts a group and has a NULL sample gives 5 << 3 | 4 | 1 = 45; from
    // 16 bytes on, the number needs a second byte.
    appendNumber(static_cast<std::uint64_t>(row.meaning.value_or("").size()) << 3 |
                     (row.startsGroup ? groupStartBit : 0) | (row.meaning ? 0 : meaningIsNullBit) |
                     (row.sample ? 0 : sampleIsNullBit),
                 header.bytes, header.length);
    appendNumber(row.sample.value_or("").size(), header.bytes, header.length);
    return header;
}

void MeaningRows::write(char* at, const Row& row) {
    const Header head = header(row);
    std::memcpy(at, head.bytes.data(), head.length);
    at += head.length;
    for (const std::string_view text : {row.meaning.value_or(""), row.sample.value_or("")}) {
        std::memcpy(at, text.data(), text.size());
        at += text.size();
    }
}

}  // namespace velorin
