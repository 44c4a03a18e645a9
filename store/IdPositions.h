#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace velorin {

// A set of distinct wordIDs, added in ascending order, each with its position in the set. It is
// held as runs of consecutive ids, so that a table whose wordIDs count up one by one, as Access's
// AutoNumber makes them, costs a few bytes in all instead of eight bytes an id.
class IdPositions {
public:
    // The id must be greater than every id added before; its position is the number of them.
    void add(std::int64_t id);
    void shrinkToFit();

    std::uint32_t size() const { return count_; }
    std::optional<std::uint32_t> positionOf(std::int64_t id) const;

private:
    std::vector<std::int64_t> runFirstIds_;         // ascending
    std::vector<std::uint32_t> runFirstPositions_;  // the position of each run's first id
    std::uint32_t count_ = 0;
    std::int64_t lastId_ = 0;
};

}  // namespace velorin
