#pragma once

#include "jet/LittleEndian.h"
#include "store/file/check/JetFileCheck.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velorin::check {

using Bytes = std::vector<std::uint8_t>;

// Refuses the file with the description unless `sound`. For the checks that run on every row and
// field the description is put together only when the check fails, since building it each time
// would cost more than the whole check.
template <typename Describe>
requires std::invocable<Describe&>
void require(bool sound, Describe&& describe) {
    if (!sound) throw JetFileDamage(describe());
}

inline void require(bool sound, std::string_view description) {
    if (!sound) throw JetFileDamage(std::string(description));
}

// Little-endian values read from a structure, refused when they would lie past its end.
inline std::uint16_t read16(std::span<const std::uint8_t> bytes, std::size_t offset) {
    require(offset + 2 <= bytes.size(), "a value lies past the end of its structure");
    return jet::read16(bytes, offset);
}

inline std::uint32_t read32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return read16(bytes, offset) | static_cast<std::uint32_t>(read16(bytes, offset + 2)) << 16;
}

// A big-endian value of `size` bytes, at most 4, as index entries keep page numbers and keys.
inline std::uint32_t readBigEndian(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t size) {
    require(offset + size <= bytes.size(), "a value lies past the end of its structure");
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i) value = value << 8 | bytes[offset + i];
    return value;
}

}  // namespace velorin::check
