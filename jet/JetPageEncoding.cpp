#include "jet/JetPageEncoding.h"

#include "jet/JetHeader.h"
#include "jet/Rc4.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

namespace velorin::jetheader {

namespace {

std::array<std::uint8_t, 4> littleEndian(std::uint32_t value) {
    return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value >> 16),
            static_cast<std::uint8_t>(value >> 24)};
}

}  // namespace

std::uint32_t databaseKey(std::span<const std::uint8_t> page0) {
    if (page0.size() < kHeaderBytes) throw std::invalid_argument("the database header is shorter than its masked region");
    std::vector<std::uint8_t> revealed(page0.begin(), page0.begin() + kHeaderBytes);
    toggleHeaderMask(revealed);
    const auto* key = revealed.data() + kDatabaseKeyOffset;
    return std::uint32_t{key[0]} | std::uint32_t{key[1]} << 8 | std::uint32_t{key[2]} << 16 | std::uint32_t{key[3]} << 24;
}

void setDatabaseKey(std::span<std::uint8_t> page0, std::uint32_t key) {
    toggleHeaderMask(page0);
    const auto bytes = littleEndian(key);
    std::copy(bytes.begin(), bytes.end(), page0.begin() + kDatabaseKeyOffset);
    toggleHeaderMask(page0);
}

void togglePageEncoding(std::span<std::uint8_t> page, std::uint32_t pageNumber, std::uint32_t key) {
    if (pageNumber == 0 || key == 0) return;
    rc4(littleEndian(key ^ pageNumber), page);
}

}  // namespace velorin::jetheader
