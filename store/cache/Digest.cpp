#include "store/cache/Digest.h"

#include <xxhash.h>
// On x86 the library's dispatching functions take the place of XXH3's, running the widest vector
// instructions the processor has (AVX2, AVX-512) rather than the SSE2 of the build: the same
// hashes at up to twice the speed.
#if defined(__x86_64__) || defined(__i386__)
#include <xxh_x86dispatch.h>
#endif

#include <cstring>
#include <new>

namespace velorin {
namespace {

std::unique_ptr<XXH3_state_s, void (*)(XXH3_state_s*)> newState() {
    XXH3_state_t* state = XXH3_createState();
    if (state == nullptr) throw std::bad_alloc();
    return {state, [](XXH3_state_s* freed) { XXH3_freeState(freed); }};
}

Digest128 digestFrom(XXH128_hash_t hash) {
    XXH128_canonical_t canonical;
    XXH128_canonicalFromHash(&canonical, hash);
    Digest128 digest;
    std::memcpy(digest.bytes.data(), canonical.digest, digest.bytes.size());
    return digest;
}

}  // namespace

std::string Digest128::hex() const {
    constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (const std::byte b : bytes) {
        text += digits[std::to_integer<unsigned>(b) >> 4U];
        text += digits[std::to_integer<unsigned>(b) & 0xfU];
    }
    return text;
}

Digest128 digestOf(std::span<const std::byte> bytes) { return digestFrom(XXH3_128bits(bytes.data(), bytes.size())); }

DigestStream::DigestStream() : state_(newState()) { XXH3_128bits_reset(state_.get()); }

DigestStream::~DigestStream() = default;

void DigestStream::add(std::span<const std::byte> bytes) {
    XXH3_128bits_update(state_.get(), bytes.data(), bytes.size());
}

Digest128 DigestStream::finish() const { return digestFrom(XXH3_128bits_digest(state_.get())); }

std::uint64_t checksumOf(std::span<const std::byte> bytes) { return XXH3_64bits(bytes.data(), bytes.size()); }

ChecksumStream::ChecksumStream() : state_(newState()) { reset(); }

ChecksumStream::~ChecksumStream() = default;

void ChecksumStream::add(std::span<const std::byte> bytes) {
    XXH3_64bits_update(state_.get(), bytes.data(), bytes.size());
}

std::uint64_t ChecksumStream::finish() const { return XXH3_64bits_digest(state_.get()); }

void ChecksumStream::reset() { XXH3_64bits_reset(state_.get()); }

}  // namespace velorin
