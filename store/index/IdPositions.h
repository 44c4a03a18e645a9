#pragma once

#include "store/WordId.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace velorin {

// A set of distinct wordIDs, added in ascending order, each with its position in the set. It is
// held as runs of consecutive ids, so that a table whose wordIDs count up one by one, as Access's
// AutoNumber makes them, costs a few bytes in all instead of eight bytes an id. Only whole
// numbers that a double counts exactly (below 2^53) form runs; every other id is a run of its own.
class IdPositions {
public:
    // The id must be greater than every id added before; its position is the number of them.
    void add(WordId id);
    void shrinkToFit();

    std::uint32_t size() const { return count_; }
    std::optional<std::uint32_t> positionOf(WordId id) const;

private:
    std::vector<WordId> runFirstIds_;               // ascending
    std::vector<std::uint32_t> runFirstPositions_;  // the position of each run's first id
    std::uint32_t count_ = 0;
    WordId lastId_ = 0;
};

}  // namespace velorin
