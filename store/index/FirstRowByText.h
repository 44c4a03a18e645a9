#pragma once

#include "store/threads/ItemRuns.h"
#include "store/threads/ParallelTasks.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace velorin {

// For each distinct text of some rows, the first row that holds it, found by the text's hash:
// an open-addressing table of 32-bit slots, each holding a row's number plus one in its low bits
// and, in the bits left above them, bits of its text's hash, so that a probe rarely has to read a
// text that is not the one looked for. The texts stay with the caller, who tells whether the
// text looked for equals a row's.
class FirstRowByText {
public:
    // The rows to be held with their texts' hashes, in buckets by the hashes' high bits. A bucket
    // is small enough for its rows to be told apart in the caches, and its rows' home slots lie
    // side by side in any table, so that the table is filled a small stretch at a time.
    class HashedRows {
    public:
        // The rows that `visitRows(part, visit)` hands to `visit(hash, row)`, part after part
        // (0 .. parts - 1), each part's in the order visited; `rows` is about as many as they
        // are. visitRows is called twice per part, from several threads at once, and must visit
        // the same rows both times.
        template <class VisitRows>
        HashedRows(std::size_t parts, std::size_t rows, VisitRows visitRows, unsigned threads)
            : bucketBits_(bucketBitsFor(rows)) {
            const std::size_t buckets = std::size_t{1} << bucketBits_;
            // Part p's rows in bucket b, at p * buckets + b: counted, then where the next goes.
            std::vector<std::uint32_t> next(parts * buckets);
            runInParallel(parts, threads, [&](std::size_t part) {
                std::uint32_t* counts = next.data() + part * buckets;
                visitRows(part, [&](std::uint64_t hash, std::uint32_t) { ++counts[bucketOf(hash)]; });
            });
            // Bucket after bucket, each holding the parts' rows in part order.
            bucketStarts_.assign(buckets + 1, 0);
            std::uint32_t end = 0;
            for (std::size_t bucket = 0; bucket < buckets; ++bucket) {
                bucketStarts_[bucket] = end;
                for (std::size_t part = 0; part < parts; ++part)
                    end += std::exchange(next[part * buckets + bucket], end);
            }
            bucketStarts_[buckets] = end;
            hashes_.resize(end);
            rows_.resize(end);
            runInParallel(parts, threads, [&](std::size_t part) {
                std::uint32_t* at = next.data() + part * buckets;
                visitRows(part, [&](std::uint64_t hash, std::uint32_t row) {
                    const std::uint32_t place = at[bucketOf(hash)]++;
                    hashes_[place] = hash;
                    rows_[place] = row;
                });
            });
        }

    private:
        friend class FirstRowByText;
        // Buckets of some thousands of rows: their hashes, rows and the little table that tells
        // them apart stay in the caches, and the buckets are few enough for the rows to be put
        // in them in one pass.
        static constexpr std::size_t rowsPerBucket = 2048;
        static unsigned bucketBitsFor(std::size_t rows) {
            return static_cast<unsigned>(std::bit_width(rows / rowsPerBucket));
        }
        std::size_t bucketOf(std::uint64_t hash) const {
            return bucketBits_ == 0 ? 0 : static_cast<std::size_t>(hash >> (64 - bucketBits_));
        }
        std::size_t buckets() const { return bucketStarts_.size() - 1; }

        unsigned bucketBits_;
        std::vector<std::uint32_t> bucketStarts_;  // and, last, the end of the last bucket
        std::vector<std::uint64_t> hashes_;
        std::vector<std::uint32_t> rows_;
    };

    FirstRowByText() = default;

    // The first row of each distinct text among the rows, at most 85 % of the slots in use.
    // `equalTexts(a, b)` tells whether rows a and b hold equal texts, which must have equal
    // hashes; rows whose hashes are equal and texts not are held apart. Every row number lies
    // below `below`. Uses up to `threads` threads.
    template <class EqualTexts>
    FirstRowByText(HashedRows rows, std::uint32_t below, EqualTexts equalTexts, unsigned threads)
        : rowBits_(static_cast<unsigned>(std::bit_width(below))) {
        // Each bucket keeps its first row of each text at its front: then the texts are counted
        // and the table sized for them alone is filled.
        std::vector<std::uint32_t> kept(rows.buckets());
        const ItemRuns runs(rows.buckets(), threads);
        runInParallel(runs.count(), threads, [&](std::size_t run) {
            std::vector<std::uint32_t> seen;
            for (std::size_t bucket = runs.first(run); bucket < runs.end(run); ++bucket)
                kept[bucket] = keepFirsts(rows, bucket, seen, equalTexts);
        });
        std::size_t texts = 0;
        for (const std::uint32_t count : kept) texts += count;
        slots_.assign(texts * 20 / 17 + 1, 0);
        runInParallel(runs.count(), threads, [&](std::size_t run) {
            for (std::size_t bucket = runs.first(run); bucket < runs.end(run); ++bucket)
                for (std::uint32_t at = rows.bucketStarts_[bucket]; at < rows.bucketStarts_[bucket] + kept[bucket];
                     ++at)
                    holdDistinct(rows.hashes_[at], rows.rows_[at]);
        });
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

    // The slots the table takes: those of its texts alone.
    std::size_t slotCount() const { return slots_.size(); }

private:
    // Moves the first row of each text of the bucket, in the order of the rows, to its front
    // and returns how many there are. `seen` is an open-addressing table of the rows kept so far
    // (their places plus one), by the low bits of the hash: the high ones are the bucket's.
    template <class EqualTexts>
    static std::uint32_t keepFirsts(HashedRows& rows, std::size_t bucket, std::vector<std::uint32_t>& seen,
                                    EqualTexts& equalTexts) {
        const std::uint32_t first = rows.bucketStarts_[bucket];
        const std::uint32_t count = rows.bucketStarts_[bucket + 1] - first;
        if (count == 0) return 0;
        std::uint64_t* hashes = rows.hashes_.data() + first;
        std::uint32_t* numbers = rows.rows_.data() + first;
        // At most half the slots in use.
        seen.assign(std::bit_ceil(std::size_t{count} * 2), 0);
        const std::size_t mask = seen.size() - 1;
        std::uint32_t kept = 0;
        for (std::uint32_t at = 0; at < count; ++at) {
            const std::uint64_t hash = hashes[at];
            const std::uint32_t row = numbers[at];
            for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
                const std::uint32_t held = seen[slot];
                if (held == 0) {
                    seen[slot] = kept + 1;
                    hashes[kept] = hash;
                    numbers[kept] = row;
                    ++kept;
                    break;
                }
                if (hashes[held - 1] == hash && equalTexts(numbers[held - 1], row)) break;
            }
        }
        return kept;
    }

    // Puts a row whose text no row held has into the first empty slot from its home; the
    // buckets are filled at once, and next to each other they may meet.
    void holdDistinct(std::uint64_t hash, std::uint32_t row);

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
