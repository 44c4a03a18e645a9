#pragma once

#include "store/threads/ParallelTasks.h"

#include <atomic>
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

    // Adds the row unless a row with an equal text (`equalsRow(candidate)`) and a lower number is
    // there, and takes the place of one with an equal text and a higher number. So the rows may
    // be added in any order, from several threads at once, and each text keeps its first row:
    // every row of one text probes the same slots, and a slot, once taken, only ever passes to
    // another row of the same text.
    template <class EqualsRow>
    void insert(std::uint64_t hash, std::uint32_t row, EqualsRow&& equalsRow) {
        const std::uint64_t tag = tagOf(hash);
        const auto mine = static_cast<std::uint32_t>(tag << rowBits_ | (std::uint64_t{row} + 1));
        for (std::size_t slot = homeOf(hash);; slot = nextOf(slot)) {
            std::atomic_ref<std::uint32_t> cell(slots_[slot]);
            std::uint32_t held = cell.load(std::memory_order_relaxed);
            // A failed exchange loads what the slot holds now, which is looked at again.
            for (;;) {
                if (held != 0 && (std::uint64_t{held} >> rowBits_ != tag || !equalsRow(rowOf(held)))) break;
                if (held != 0 && rowOf(held) <= row) return;
                if (cell.compare_exchange_weak(held, mine, std::memory_order_relaxed)) return;
            }
        }
    }

    // The same rows in a table sized for them alone, at most 85 % of its slots in use: a table
    // sized for every row before the rows with equal texts were known has room to spare. A slot
    // keeps only some bits of its hash, so each row's is asked for again, hashOf(row). Uses up
    // to `threads` threads.
    template <class HashOf>
    FirstRowByText compacted(HashOf hashOf, unsigned threads) const {
        std::size_t held = 0;
        for (const std::uint32_t slot : slots_) held += slot != 0 ? 1 : 0;
        FirstRowByText table;
        table.slots_.assign(held * 20 / 17 + 1, 0);
        table.rowBits_ = rowBits_;
        forEachInChunks(slots_.size(), threads, [&](std::size_t slot) {
            const std::uint32_t value = slots_[slot];
            if (value == 0) return;
            // The texts are distinct: the first empty slot from its home is the row's.
            for (std::size_t place = table.homeOf(hashOf(rowOf(value)));; place = table.nextOf(place)) {
                std::uint32_t empty = 0;
                if (std::atomic_ref<std::uint32_t>(table.slots_[place])
                        .compare_exchange_strong(empty, value, std::memory_order_relaxed))
                    return;
            }
        });
        return table;
    }

    // Gives every row held the number newRow(row), on up to `threads` threads; every new number
    // lies below `below`, which is at least the `rows` of the constructor. Larger numbers leave
    // fewer bits of the hash in a slot; those kept are the low ones of the bits kept before, so
    // that no hash is needed again.
    template <class NewRow>
    void renumber(NewRow newRow, std::uint32_t below, unsigned threads) {
        const auto newBits = static_cast<unsigned>(std::bit_width(below));
        const std::uint64_t newTagMask = (std::uint64_t{1} << (32 - newBits)) - 1;
        forEachInChunks(slots_.size(), threads, [&](std::size_t slot) {
            const std::uint32_t held = slots_[slot];
            if (held == 0) return;
            const std::uint64_t tag = (std::uint64_t{held} >> rowBits_) & newTagMask;
            slots_[slot] = static_cast<std::uint32_t>(tag << newBits | (std::uint64_t{newRow(rowOf(held))} + 1));
        });
        rowBits_ = newBits;
    }

    // The first row whose text equals the one with this hash, by `equalsRow(candidate)`.
    template <class EqualsRow>
    std::optional<std::uint32_t> find(std::uint64_t hash, EqualsRow&& equalsRow) const {
        if (slots_.empty()) return std::nullopt;
        const std::uint64_t tag = tagOf(hash);
        for (std::size_t slot = homeOf(hash);; slot = nextOf(slot)) {
            const std::uint32_t held = slots_[slot];
            if (held == 0) return std::nullopt;
            if (std::uint64_t{held} >> rowBits_ == tag && equalsRow(rowOf(held))) return rowOf(held);
        }
    }

private:
    std::uint64_t tagOf(std::uint64_t hash) const { return hash & ((std::uint64_t{1} << (32 - rowBits_)) - 1); }
    std::uint32_t rowOf(std::uint32_t slot) const {
        return static_cast<std::uint32_t>((slot & ((std::uint64_t{1} << rowBits_) - 1)) - 1);
    }
    // The home slot comes from the hash's high half, the tag from its low bits.
    std::size_t homeOf(std::uint64_t hash) const {
        return static_cast<std::size_t>((hash >> 32) * slots_.size() >> 32);
    }
    std::size_t nextOf(std::size_t slot) const { return slot + 1 == slots_.size() ? 0 : slot + 1; }

    std::vector<std::uint32_t> slots_;  // 0: empty
    unsigned rowBits_ = 32;
};

}  // namespace velorin
