#pragma once

#include <cstdint>
#include <span>

namespace velorin::jet {

// The encoding of a Jet database ("encode database" in Access). The database key is a 32-bit
// value in page 0, inside the masked region; when it is not zero every page but page 0 is
// RC4-encrypted, keyed by the database key XOR the page number as 4 little-endian bytes.
// libmdb decrypts each page as it reads it; everything that reads pages itself must do the same.

// The database key that page 0 (as stored in the file) holds; 0 for a database that is not
// encoded. Throws std::invalid_argument when the page is shorter than headerBytes.
std::uint32_t databaseKey(std::span<const std::uint8_t> page0);

// Stores the database key in page 0 (as stored in the file).
void setDatabaseKey(std::span<std::uint8_t> page0, std::uint32_t key);

// Encrypts a plain page or decrypts an encrypted one, in place; does nothing for page 0 or
// when the key is 0.
void togglePageEncoding(std::span<std::uint8_t> page, std::uint32_t pageNumber, std::uint32_t key);

}  // namespace velorin::jet
