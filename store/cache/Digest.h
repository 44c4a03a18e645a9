#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

struct XXH3_state_s;

namespace velorin {

// The digests and checksums of the cache, all of them xxHash's XXH3: not made to withstand a
// forger (a cache is believed only in a folder that no one else may write), but to tell apart
// states of a file and to catch damaged bytes, at the speed at which memory is read.

struct Digest128 {
    std::array<std::byte, 16> bytes{};

    // Lowercase hexadecimal, 32 characters.
    std::string hex() const;
};

Digest128 digestOf(std::span<const std::byte> bytes);

// The digest of bytes added piece by piece: the same as digestOf the pieces run together.
class DigestStream {
public:
    DigestStream();
    ~DigestStream();
    DigestStream(const DigestStream&) = delete;
    DigestStream& operator=(const DigestStream&) = delete;

    void add(std::span<const std::byte> bytes);
    template <typename Number>
    void addNumber(Number number) {
        add(std::as_bytes(std::span(&number, 1)));
    }
    Digest128 finish() const;

private:
    std::unique_ptr<XXH3_state_s, void (*)(XXH3_state_s*)> state_;
};

// The checksum of a run of a cache file's bytes.
std::uint64_t checksumOf(std::span<const std::byte> bytes);

// The checksum of bytes added piece by piece: the same as checksumOf the pieces run together.
class ChecksumStream {
public:
    ChecksumStream();
    ~ChecksumStream();
    ChecksumStream(const ChecksumStream&) = delete;
    ChecksumStream& operator=(const ChecksumStream&) = delete;

    void add(std::span<const std::byte> bytes);
    std::uint64_t finish() const;
    // Starts again, as if nothing were added.
    void reset();

private:
    std::unique_ptr<XXH3_state_s, void (*)(XXH3_state_s*)> state_;
};

}  // namespace velorin
