#include "store/IdPositions.h"

#include <algorithm>
#include <iterator>

namespace velorin {

void IdPositions::add(std::int64_t id) {
    // An id greater than the last one is never the largest int64 when it follows one, so
    // lastId_ + 1 cannot overflow.
    if (count_ == 0 || id != lastId_ + 1) {
        runFirstIds_.push_back(id);
        runFirstPositions_.push_back(count_);
    }
    lastId_ = id;
    ++count_;
}

void IdPositions::shrinkToFit() {
    runFirstIds_.shrink_to_fit();
    runFirstPositions_.shrink_to_fit();
}

std::optional<std::uint32_t> IdPositions::positionOf(std::int64_t id) const {
    const auto after = std::upper_bound(runFirstIds_.begin(), runFirstIds_.end(), id);
    if (after == runFirstIds_.begin()) return std::nullopt;
    const auto run = static_cast<std::size_t>(std::prev(after) - runFirstIds_.begin());
    const std::uint32_t runEnd = run + 1 < runFirstPositions_.size() ? runFirstPositions_[run + 1] : count_;
    // In unsigned arithmetic the distance cannot overflow; id is at least the run's first id.
    const std::uint64_t offset = static_cast<std::uint64_t>(id) - static_cast<std::uint64_t>(runFirstIds_[run]);
    if (offset >= runEnd - runFirstPositions_[run]) return std::nullopt;
    return runFirstPositions_[run] + static_cast<std::uint32_t>(offset);
}

}  // namespace velorin
