#pragma once

#include "store/WordId.h"
#include "store/index/SnapshotSections.h"
#include "store/index/ViewedArray.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace velorin {

// A set of distinct wordIDs, each with its position in the set. It is held as runs of
// consecutive ids, so that a table whose wordIDs count up one by one, as Access's AutoNumber
// makes them, costs a few bytes in all instead of eight bytes an id. Only whole numbers that a
// double counts exactly (below 2^53) form runs; every other id is a run of its own.
class IdPositions {
public:
    // Collects the ids in ascending order.
    class Builder {
    public:
        // The id must be greater than every id added before; its position is the number of them.
        void add(WordId id);
        std::uint32_t size() const { return count_; }
        IdPositions build() &&;

    private:
        std::vector<WordId> runFirstIds_;
        std::vector<std::uint32_t> runFirstPositions_;
        std::uint32_t count_ = 0;
        WordId lastId_ = 0;
    };

    // No ids.
    IdPositions() = default;

    std::uint32_t size() const { return count_; }
    std::optional<std::uint32_t> positionOf(WordId id) const;

    void addSections(SectionsOut& out) const;
    // The set from the sections that addSections listed, checked: the runs ascending, their
    // positions ascending from 0 and below the set's size.
    static IdPositions fromSections(SectionsIn& in);

private:
    ViewedArray<WordId> runFirstIds_;               // ascending
    ViewedArray<std::uint32_t> runFirstPositions_;  // the position of each run's first id
    std::uint32_t count_ = 0;
};

}  // namespace velorin
