#pragma once

#include <cstdint>
#include <span>

namespace velorin::jet {

// RC4 with the given key, applied in place: the same call hides and reveals. Jet uses it for the
// masked part of the header and, in an encoded database, for every page after the first.
void rc4(std::span<const std::uint8_t> key, std::span<std::uint8_t> bytes);

}  // namespace velorin::jet
