#include "store/index/IdPositions.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace velorin {
namespace {

// A whole number whose neighbours are whole numbers too, so that counting from it by one and
// the distances between such numbers are exact.
bool countsExactly(WordId id) {
    constexpr double exactIntegers = 9007199254740992.0;  // 2^53
    return std::floor(id.value()) == id.value() && std::fabs(id.value()) < exactIntegers;
}

}  // namespace

void IdPositions::add(WordId id) {
    if (count_ == 0 || !countsExactly(id) || !countsExactly(lastId_) || id.value() - lastId_.value() != 1) {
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

std::optional<std::uint32_t> IdPositions::positionOf(WordId id) const {
    const auto after = std::upper_bound(runFirstIds_.begin(), runFirstIds_.end(), id);
    if (after == runFirstIds_.begin()) return std::nullopt;
    const auto run = static_cast<std::size_t>(std::prev(after) - runFirstIds_.begin());
    const WordId first = runFirstIds_[run];
    if (id == first) return runFirstPositions_[run];
    // The other ids of a run count up from its first, which only exact whole numbers do.
    if (!countsExactly(id) || !countsExactly(first)) return std::nullopt;
    const std::uint32_t runEnd = run + 1 < runFirstPositions_.size() ? runFirstPositions_[run + 1] : count_;
    const double offset = id.value() - first.value();
    if (offset >= runEnd - runFirstPositions_[run]) return std::nullopt;
    return runFirstPositions_[run] + static_cast<std::uint32_t>(offset);
}

}  // namespace velorin
