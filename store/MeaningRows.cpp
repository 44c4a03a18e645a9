/*
 * Packs each row's meaning and sample behind a variable-length header and unpacks them as views
 * into the shared buffer. headerOf and row must agree on the format.
 */
#include "store/MeaningRows.h"

#include <cstring>

namespace velorin {
namespace {

// These flags fill the header's two low bits, below the meaning's length.
constexpr std::uint64_t meaningIsNull = 2;
constexpr std::uint64_t sampleIsNull = 1;

}  // namespace

std::size_t MeaningRows::headerOf(const Row& row, std::array<char, maxHeaderBytes>& bytes) {
    // Seven bits to a byte, low bits first, the top bit telling that more follow.
    std::uint64_t header = static_cast<std::uint64_t>(row.meaning.value_or("").size()) << 2 |
                           (row.meaning ? 0 : meaningIsNull) | (row.sample ? 0 : sampleIsNull);
    std::size_t length = 0;
    // A 40-byte meaning with a sample gives 40 << 2 = 160, stored as the bytes A0 01. The loop
    // runs at least once, so a header of 0 still takes a byte.
    do {
        const auto low = static_cast<unsigned char>(header & 0x7F);
        header >>= 7;
        bytes[length++] = static_cast<char>(header != 0 ? low | 0x80 : low);
    } while (header != 0);
    return length;
}

void MeaningRows::write(std::size_t index, const Row& row) {
    std::array<char, maxHeaderBytes> header{};
    // Needs starts_ complete and the buffer allocated. Rows occupy separate ranges, so several
    // threads can write different rows.
    char* at = bytes_.get() + starts_[index];
    const std::size_t headerLength = headerOf(row, header);
    std::memcpy(at, header.data(), headerLength);
    at += headerLength;
    for (const std::string_view text : {row.meaning.value_or(""), row.sample.value_or("")}) {
        std::memcpy(at, text.data(), text.size());
        at += text.size();
    }
}

MeaningRows::Row MeaningRows::row(std::uint32_t index) const {
    const std::string_view bytes(bytes_.get() + starts_[index], starts_[index + 1] - starts_[index]);
    std::uint64_t header = 0;
    std::size_t at = 0;
    for (unsigned shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(bytes[at++]);
        header |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) break;
    }
    const std::size_t meaningLength = header >> 2;
    Row row;
    if ((header & meaningIsNull) == 0) row.meaning = bytes.substr(at, meaningLength);
    // The sample's length is not stored: it is whatever remains before the next row's start.
    if ((header & sampleIsNull) == 0) row.sample = bytes.substr(at + meaningLength);
    return row;
}

}  // namespace velorin
