#pragma once

#include "store/Executor.h"
#include "store/WordId.h"
#include "store/index/SnapshotSections.h"
#include "store/index/ViewedArray.h"
#include "store/threads/UnfilledArray.h"

#include <atomic>
#include <cstdint>
#include <optional>

namespace velorin {

// The wordID, or none, of each of a list of rows: four bytes a row when every wordID is a whole
// number from 0 up to 2^32 - 2, as Access's AutoNumber makes them, and eight otherwise.
class CompactWordIds {
public:
    // No rows.
    CompactWordIds() = default;
    // The wordIDs of rows 0 .. count - 1, row i's being idAt(i), on the executor's threads;
    // idAt is called from several threads at once.
    template <class IdAt>
    CompactWordIds(std::uint32_t count, IdAt idAt, const Executor& executor) {
        // Four bytes each unless an id does not fit; then every row in eight.
        std::atomic<bool> allFit{true};
        UnfilledArray<std::uint32_t> small(count);
        executor.forEachInChunks(count, [&](std::size_t row) {
            const std::optional<WordId> id = idAt(static_cast<std::uint32_t>(row));
            if (id && !fitsSmall(*id)) allFit.store(false, std::memory_order_relaxed);
            small[row] = id && fitsSmall(*id) ? static_cast<std::uint32_t>(id->value()) : noSmallId;
        });
        if (allFit.load()) {
            small_ = ViewedArray<std::uint32_t>::owning(std::move(small));
            return;
        }
        small = {};
        UnfilledArray<double> large(count);
        executor.forEachInChunks(count, [&](std::size_t row) {
            const std::optional<WordId> id = idAt(static_cast<std::uint32_t>(row));
            large[row] = id ? id->value() : noLargeId();
        });
        large_ = ViewedArray<double>::owning(std::move(large));
    }

    static constexpr std::size_t sectionCount = 2;
    void addSections(SectionsOut& out) const {
        out.add(small_);
        out.add(large_);
    }
    // The wordIDs of `count` rows from the sections that addSections listed.
    static CompactWordIds fromSections(SectionsIn& in, std::uint32_t count) {
        CompactWordIds ids;
        ids.small_ = in.next<std::uint32_t>();
        ids.large_ = in.next<double>();
        require((ids.small_.size() == count && ids.large_.empty()) ||
                (ids.small_.empty() && ids.large_.size() == count));
        return ids;
    }

    std::optional<WordId> at(std::uint32_t row) const {
        if (!small_.empty()) return small_[row] == noSmallId ? std::nullopt : std::optional<WordId>(small_[row]);
        return WordId::ofNumber(large_[row]);
    }

private:
    static constexpr std::uint32_t noSmallId = 0xFFFFFFFF;
    // NaN, which no WordId is.
    static double noLargeId();
    static bool fitsSmall(WordId id);

    ViewedArray<std::uint32_t> small_;  // noSmallId for none
    ViewedArray<double> large_;         // used when small_ cannot hold every id
};

}  // namespace velorin
