#pragma once

#include "store/Executor.h"
#include "store/threads/UnfilledArray.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace velorin {

// Items of several parts distributed into buckets on several threads at once: each part counts
// its items per bucket, the counts become every part's places in every bucket, and each part then
// writes its items to its places. A bucket holds its items part after part, each part's in the
// order visited.
//
// `visitPart(part, visit)` calls visit(bucket, item) for each item of the part (0 .. parts - 1).
// It is called twice per part, from several threads at once, and must visit the same items both
// times: once here, to count them, and once in `distribute`.
class BucketPlaces {
public:
    template <class VisitPart>
    BucketPlaces(std::size_t parts, std::size_t buckets, VisitPart visitPart, const Executor& executor)
        : parts_(parts), buckets_(buckets), next_(parts * buckets), begins_(buckets + 1) {
        executor.run(parts, [&](std::size_t part) {
            std::uint32_t* counts = &next_[part * buckets];
            std::fill(counts, counts + buckets, 0);
            visitPart(part, [&](std::size_t bucket, const auto&) { ++counts[bucket]; });
        });
        // Each bucket's items, then where it begins, then each part's place in it after the parts
        // before: passes along the parts' counts in the order they lie, rather than across them.
        for (std::size_t part = 0; part < parts; ++part)
            for (std::size_t bucket = 0; bucket < buckets; ++bucket)
                begins_[bucket + 1] += next_[part * buckets + bucket];
        for (std::size_t bucket = 0; bucket < buckets; ++bucket) begins_[bucket + 1] += begins_[bucket];
        std::vector<std::uint32_t> next(begins_.begin(), begins_.end() - 1);
        for (std::size_t part = 0; part < parts; ++part)
            for (std::size_t bucket = 0; bucket < buckets; ++bucket)
                next[bucket] += std::exchange(next_[part * buckets + bucket], next[bucket]);
    }

    // Where each bucket begins, and last where the last one ends: the number of items.
    const std::vector<std::uint32_t>& bucketBegins() const { return begins_; }

    // Visits the parts again and hands each item to put(place, item), every item a place of its
    // own below the number of items. Call it once.
    template <class VisitPart, class Put>
    void distribute(VisitPart visitPart, Put put, const Executor& executor) {
        executor.run(parts_, [&](std::size_t part) {
            std::uint32_t* next = &next_[part * buckets_];
            visitPart(part, [&](std::size_t bucket, const auto& item) { put(next[bucket]++, item); });
        });
        next_ = {};
    }

private:
    std::size_t parts_;
    std::size_t buckets_;
    UnfilledArray<std::uint32_t> next_;  // part p's next place in bucket b, at p * buckets + b
    std::vector<std::uint32_t> begins_;
};

}  // namespace velorin
