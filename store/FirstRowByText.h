#pragma once

#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

namespace velorin {

// For each distinct text of some rows, the first row that holds it, found by the text's hash:
// an open-addressing table of 32-bit slots, each holding a row's number plus one in its low bits
// and, in the bits left above them, bits of its text's hash, so that a probe rarely has to read a
// text that is not the one looked for. The texts stay with the caller, who tells whether the
// text looked for equals a row's.
class FirstRowByText {
public:
    FirstRowByText() = default;
    // Room for the texts of rows 0 .. rows - 1, at most three quarters of the slots in use.
    explicit FirstRowByText(std::uint32_t rows);

    // Adds the row unless a row whose text equals it (`equalsRow(candidate)`) is there already.
    template <class EqualsRow>
    void insert(std::uint64_t hash, std::uint32_t row, EqualsRow&& equalsRow) {
        const std::size_t slot = probe(hash, equalsRow);
        if (slots_[slot] == 0)
            slots_[slot] = static_cast<std::uint32_t>(tagOf(hash) << rowBits_ | (std::uint64_t{row} + 1));
    }

    // The first row whose text equals the one with this hash, by `equalsRow(candidate)`.
    template <class EqualsRow>
    std::optional<std::uint32_t> find(std::uint64_t hash, EqualsRow&& equalsRow) const {
        if (slots_.empty()) return std::nullopt;
        const std::uint32_t slot = slots_[probe(hash, equalsRow)];
        if (slot == 0) return std::nullopt;
        return rowOf(slot);
    }

private:
    std::uint64_t tagOf(std::uint64_t hash) const { return hash & ((std::uint64_t{1} << (32 - rowBits_)) - 1); }
    std::uint32_t rowOf(std::uint32_t slot) const {
        return static_cast<std::uint32_t>((slot & ((std::uint64_t{1} << rowBits_) - 1)) - 1);
    }

    // The slot of the row with an equal text, or the empty slot where it would go. The home slot
    // comes from the hash's high half, the tag from its low bits.
    template <class EqualsRow>
    std::size_t probe(std::uint64_t hash, EqualsRow& equalsRow) const {
        const std::uint64_t tag = tagOf(hash);
        std::size_t slot = static_cast<std::size_t>((hash >> 32) * slots_.size() >> 32);
        for (;; slot = slot + 1 == slots_.size() ? 0 : slot + 1) {
            const std::uint32_t held = slots_[slot];
            if (held == 0) return slot;
            if (std::uint64_t{held} >> rowBits_ == tag && equalsRow(rowOf(held))) return slot;
        }
    }

    std::vector<std::uint32_t> slots_;  // 0: empty
    unsigned rowBits_ = 32;
};

}  // namespace velorin
