#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace velorin::jet {

// Jet stores every number least significant byte first. These read and write 16- and 32-bit
// values at any offset, aligned or not; the caller makes sure the bytes lie within the span.

inline std::uint16_t read16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

inline std::uint32_t read32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return read16(bytes, at) | static_cast<std::uint32_t>(read16(bytes, at + 2)) << 16;
}

// Writes the low 16 bits of `value`.
inline void write16(std::span<std::uint8_t> bytes, std::size_t at, std::uint32_t value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline void write32(std::span<std::uint8_t> bytes, std::size_t at, std::uint32_t value) {
    write16(bytes, at, value & 0xffff);
    write16(bytes, at + 2, value >> 16);
}

}  // namespace velorin::jet
