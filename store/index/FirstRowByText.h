#pragma once

#include "store/Executor.h"
#include "store/index/SnapshotSections.h"
#include "store/index/ViewedArray.h"
#include "store/threads/BucketPlaces.h"
#include "store/threads/ItemRuns.h"
#include "store/threads/UnfilledArray.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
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
        HashedRows(std::size_t parts, std::size_t rows, VisitRows visitRows, const Executor& executor)
            : bucketBits_(bucketBitsFor(rows)) {
            const auto visitPart = [&](std::size_t part, auto visit) {
                visitRows(part,
                          [&](std::uint64_t hash, std::uint32_t row) { visit(bucketOf(hash), std::pair(hash, row)); });
            };
            BucketPlaces places(parts, std::size_t{1} << bucketBits_, visitPart, executor);
            bucketStarts_ = places.bucketBegins();
            hashes_ = UnfilledArray<std::uint64_t>(bucketStarts_.back());
            rows_ = UnfilledArray<std::uint32_t>(bucketStarts_.back());
            places.distribute(
                visitPart,
                [&](std::uint32_t place, const std::pair<std::uint64_t, std::uint32_t>& row) {
                    hashes_[place] = row.first;
                    rows_[place] = row.second;
                },
                executor);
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
        // Each row written where its bucket's places put it, by the thread of its part.
        UnfilledArray<std::uint64_t> hashes_;
        UnfilledArray<std::uint32_t> rows_;
    };

    FirstRowByText() = default;

    // The first row of each distinct text among the rows, at most 85 % of the slots in use.
    // `equalTexts(a, b)` tells whether rows a and b hold equal texts, which must have equal
    // hashes; rows whose hashes are equal and texts not are held apart. Every row number lies
    // below `below`. fetchText(row) tells that the row's text is soon compared, so that it may
    // be fetched into the cache meanwhile. Runs on the executor's threads.
    template <class EqualTexts, class FetchText>
    FirstRowByText(HashedRows rows, std::uint32_t below, EqualTexts equalTexts, FetchText fetchText,
                   const Executor& executor)
        : rowBits_(static_cast<unsigned>(std::bit_width(below))) {
        // Each bucket keeps its first row of each text at its front: then the texts are counted
        // and the table sized for them alone is filled.
        std::vector<std::uint32_t> kept(rows.buckets());
        const ItemRuns runs(rows.buckets(), executor.threads());
        executor.run(runs.count(), [&](std::size_t run) {
            BucketScratch scratch;
            for (std::size_t bucket = runs.first(run); bucket < runs.end(run); ++bucket)
                kept[bucket] = keepFirsts(rows, bucket, scratch, equalTexts, fetchText);
        });
        std::size_t texts = 0;
        for (const std::uint32_t count : kept) texts += count;
        heldRows_ = texts;
        std::vector<std::uint32_t> table(slotsFor(texts), 0);
        std::uint32_t* const slots = table.data();  // filled below, where the array holds it
        slots_ = ViewedArray<std::uint32_t>::owning(std::move(table));
        // Each run fills the stretch of slots that its buckets' homes span, which no other run
        // writes; a row that finds no empty slot there waits and is put after the runs.
        std::vector<std::vector<std::uint32_t>> waiting(runs.count());
        executor.run(runs.count(), [&](std::size_t run) {
            const std::size_t end = homesBefore(rows, runs.end(run));
            for (std::size_t bucket = runs.first(run); bucket < runs.end(run); ++bucket)
                for (std::uint32_t at = rows.bucketStarts_[bucket]; at < rows.bucketStarts_[bucket] + kept[bucket];
                     ++at)
                    if (!holdBefore(slots, rows.hashes_[at], rows.rows_[at], end)) waiting[run].push_back(at);
        });
        for (const std::vector<std::uint32_t>& run : waiting)
            for (const std::uint32_t at : run) hold(slots, rows.hashes_[at], rows.rows_[at]);
    }

    // A query probes a few slots: they are checked on use.
    void addSections(SectionsOut& out) const {
        out.addNumbers({rowBits_, heldRows_});
        out.addCheckedOnUse(slots_);
    }
    // The table from the sections that addSections listed, its slots as many as its rows ask
    // for. Its slots are not read: a probe reads each slot through the check on use and ends
    // after it has passed every slot, and the caller checks the row it finds, which a cache may
    // hold anywhere.
    static FirstRowByText fromSections(SectionsIn& in);

    // The first row whose text equals the one with this hash, by `equalsRow(candidate)`.
    template <class EqualsRow>
    std::optional<std::uint32_t> find(std::uint64_t hash, EqualsRow&& equalsRow) const {
        if (slots_.empty()) return std::nullopt;
        const std::uint64_t tag = tagOf(hash);
        std::size_t slot = homeOf(hash);
        for (std::size_t probes = 0; probes < slots_.size(); ++probes, slot = nextOf(slot)) {
            if (useCheck_) require((*useCheck_)(std::as_bytes(slots_.span().subspan(slot, 1))));
            const std::uint32_t held = slots_[slot];
            if (held == 0) return std::nullopt;
            if (std::uint64_t{held} >> rowBits_ == tag && equalsRow(rowOf(held))) return rowOf(held);
        }
        return std::nullopt;
    }

    // The slots the table takes: those of its texts alone.
    std::size_t slotCount() const { return slots_.size(); }

private:
    // At most 85 % of the slots in use, and always one empty.
    static std::size_t slotsFor(std::size_t texts) { return texts * 20 / 17 + 1; }

    // What keepFirsts works in, reused from bucket to bucket.
    struct BucketScratch {
        std::vector<std::uint32_t> seen;     // an open-addressing table of the rows met (plus one)
        std::vector<std::uint32_t> earlier;  // per row, the earlier row of its text plus one, or 0
        std::vector<std::uint32_t> repeats;  // the rows whose text an earlier row holds
    };

    // Moves the first row of each text of the bucket, in the order of the rows, to its front
    // and returns how many there are. Rows with equal hashes are first taken for rows of one
    // text and then checked, the texts of the compares a few ahead fetched meanwhile, as each
    // compare waits for two texts from far apart; should a check fail (two texts sharing a
    // hash), the bucket is told apart again, text by text.
    template <class EqualTexts, class FetchText>
    static std::uint32_t keepFirsts(HashedRows& rows, std::size_t bucket, BucketScratch& scratch,
                                    EqualTexts& equalTexts, FetchText& fetchText) {
        const std::uint32_t first = rows.bucketStarts_[bucket];
        const std::uint32_t count = rows.bucketStarts_[bucket + 1] - first;
        std::uint64_t* hashes = rows.hashes_.begin() + first;
        std::uint32_t* numbers = rows.rows_.begin() + first;
        const auto sameText = [&](std::uint32_t earlier, std::uint32_t at) {
            return equalTexts(numbers[earlier], numbers[at]);
        };
        findRepeats(hashes, count, scratch, [](std::uint32_t, std::uint32_t) { return true; });
        constexpr std::size_t ahead = 8;
        const std::vector<std::uint32_t>& repeats = scratch.repeats;
        bool checked = true;
        for (std::size_t next = 0; next < repeats.size() + ahead && checked; ++next) {
            if (next < repeats.size()) {
                fetchText(numbers[repeats[next]]);
                fetchText(numbers[scratch.earlier[repeats[next]] - 1]);
            }
            if (next >= ahead) checked = sameText(scratch.earlier[repeats[next - ahead]] - 1, repeats[next - ahead]);
        }
        if (!checked) findRepeats(hashes, count, scratch, sameText);
        std::uint32_t kept = 0;
        for (std::uint32_t at = 0; at < count; ++at) {
            if (scratch.earlier[at] != 0) continue;
            hashes[kept] = hashes[at];
            numbers[kept] = numbers[at];
            ++kept;
        }
        return kept;
    }

    // Finds, for each row of a bucket, the earlier row of its text if any: a row of equal hash
    // for which sameText(earlier, row) holds. `seen` is an open-addressing table of the first
    // rows by the low bits of the hash: the high ones are the bucket's.
    template <class SameText>
    static void findRepeats(const std::uint64_t* hashes, std::uint32_t count, BucketScratch& scratch,
                            SameText sameText) {
        // At most half the slots in use.
        scratch.seen.assign(std::bit_ceil(std::size_t{count} * 2), 0);
        scratch.earlier.assign(count, 0);
        scratch.repeats.clear();
        const std::size_t mask = scratch.seen.size() - 1;
        for (std::uint32_t at = 0; at < count; ++at) {
            for (std::size_t slot = hashes[at] & mask;; slot = (slot + 1) & mask) {
                const std::uint32_t held = scratch.seen[slot];
                if (held == 0) {
                    scratch.seen[slot] = at + 1;
                    break;
                }
                if (hashes[held - 1] == hashes[at] && sameText(held - 1, at)) {
                    scratch.earlier[at] = held;
                    scratch.repeats.push_back(at);
                    break;
                }
            }
        }
    }

    // The slots below the homes of the bucket's hashes: the home of its first possible hash.
    std::size_t homesBefore(const HashedRows& rows, std::size_t bucket) const {
        if (bucket == rows.buckets()) return slots_.size();
        return homeOf(rows.bucketBits_ == 0 ? 0 : std::uint64_t{bucket} << (64 - rows.bucketBits_));
    }
    std::uint32_t slotValue(std::uint64_t hash, std::uint32_t row) const {
        return static_cast<std::uint32_t>(tagOf(hash) << rowBits_ | (std::uint64_t{row} + 1));
    }
    // Puts a row whose text no row held has into the first empty slot from its home, unless
    // there is none below `end`.
    bool holdBefore(std::uint32_t* slots, std::uint64_t hash, std::uint32_t row, std::size_t end) const {
        for (std::size_t slot = homeOf(hash); slot < end; ++slot) {
            if (slots[slot] == 0) {
                slots[slot] = slotValue(hash, row);
                return true;
            }
        }
        return false;
    }
    // The same, past the last slot on from the first.
    void hold(std::uint32_t* slots, std::uint64_t hash, std::uint32_t row) const;

    std::uint64_t tagOf(std::uint64_t hash) const { return hash & ((std::uint64_t{1} << (32 - rowBits_)) - 1); }
    std::uint32_t rowOf(std::uint32_t slot) const {
        return static_cast<std::uint32_t>((slot & ((std::uint64_t{1} << rowBits_) - 1)) - 1);
    }
    // The home slot comes from the hash's high half, the tag from its low bits.
    std::size_t homeOf(std::uint64_t hash) const {
        return static_cast<std::size_t>((hash >> 32) * slots_.size() >> 32);
    }
    std::size_t nextOf(std::size_t slot) const { return slot + 1 == slots_.size() ? 0 : slot + 1; }

    ViewedArray<std::uint32_t> slots_;          // 0: empty
    std::shared_ptr<const UseCheck> useCheck_;  // none for a table built here or otherwise sound
    std::size_t heldRows_ = 0;                  // the slots not empty
    unsigned rowBits_ = 32;
};

}  // namespace velorin
