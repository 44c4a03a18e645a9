#include "jet/JetPageEncoding.h"

#include "jet/JetFormat.h"
#include "jet/JetHeader.h"
#include "jet/LittleEndian.h"
#include "jet/Rc4.h"

#include <array>
#include <stdexcept>
#include <vector>

namespace velorin::jet {

namespace {

std::array<std::uint8_t, 4> littleEndian(std::uint32_t value) {
    std::array<std::uint8_t, 4> bytes{};
    write32(bytes, 0, value);
    return bytes;
}

}  // namespace

std::uint32_t databaseKey(std::span<const std::uint8_t> page0) {
    if (page0.size() < headerBytes)
        throw std::invalid_argument("the database header is shorter than its masked region");
    std::vector<std::uint8_t> revealed(page0.begin(), page0.begin() + headerBytes);
    toggleHeaderMask(revealed);
    return read32(revealed, databaseKeyOffset);
}

void setDatabaseKey(std::span<std::uint8_t> page0, std::uint32_t key) {
    toggleHeaderMask(page0);
    write32(page0, databaseKeyOffset, key);
    toggleHeaderMask(page0);
}

void togglePageEncoding(std::span<std::uint8_t> page, std::uint32_t pageNumber, std::uint32_t key) {
    if (pageNumber == 0 || key == 0) return;
    rc4(littleEndian(key ^ pageNumber), page);
}

}  // namespace velorin::jet
