#include "store/MeaningRows.h"

#include <array>

namespace velorin {
namespace {

constexpr std::uint64_t meaningIsNull = 2;
constexpr std::uint64_t sampleIsNull = 1;

}  // namespace

void MeaningRows::reserve(std::size_t rows, std::size_t textBytes) {
    starts_.reserve(rows + 1);
    // A header takes one byte for a meaning shorter than 32 bytes, two for one up to 4 KiB.
    arena_.reserve(textBytes + 2 * rows);
}

void MeaningRows::add(std::optional<std::string_view> meaning, std::optional<std::string_view> sample) {
    // The header, seven bits to a byte, low bits first, the top bit telling that more follow.
    std::uint64_t header = static_cast<std::uint64_t>(meaning.value_or("").size()) << 2 |
                           (meaning ? 0 : meaningIsNull) | (sample ? 0 : sampleIsNull);
    std::array<char, 10> bytes{};
    std::size_t length = 0;
    do {
        const auto low = static_cast<unsigned char>(header & 0x7F);
        header >>= 7;
        bytes[length++] = static_cast<char>(header != 0 ? low | 0x80 : low);
    } while (header != 0);
    arena_.add(std::string_view(bytes.data(), length));
    arena_.add(meaning.value_or(""));
    arena_.add(sample.value_or(""));
    starts_.push_back(static_cast<std::uint32_t>(arena_.size()));
}

void MeaningRows::shrinkToFit() {
    arena_.shrinkToFit();
    starts_.shrink_to_fit();
}

MeaningRows::Row MeaningRows::row(std::uint32_t index) const {
    const std::string_view bytes = arena_.view({starts_[index], starts_[index + 1] - starts_[index]});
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
    if ((header & sampleIsNull) == 0) row.sample = bytes.substr(at + meaningLength);
    return row;
}

}  // namespace velorin
