#include "store/index/IdPositions.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace velorin {
namespace {

// A whole number whose neighbours are whole numbers too, so that counting from it by one and
// the distances between such numbers are exact.
bool countsExactly(WordId id) {
    constexpr double exactIntegers = 9007199254740992.0;  // 2^53
    return std::floor(id.value()) == id.value() && std::fabs(id.value()) < exactIntegers;
}

}  // namespace

void IdPositions::Builder::add(WordId id) {
    if (count_ == 0 || !countsExactly(id) || !countsExactly(lastId_) || id.value() - lastId_.value() != 1) {
        runFirstIds_.push_back(id);
        runFirstPositions_.push_back(count_);
    }
    lastId_ = id;
    ++count_;
}

IdPositions IdPositions::Builder::build() && {
    runFirstIds_.shrink_to_fit();
    runFirstPositions_.shrink_to_fit();
    IdPositions positions;
    positions.runFirstIds_ = ViewedArray<WordId>::owning(std::move(runFirstIds_));
    positions.runFirstPositions_ = ViewedArray<std::uint32_t>::owning(std::move(runFirstPositions_));
    positions.count_ = count_;
    return positions;
}

void IdPositions::addSections(SectionsOut& out) const {
    out.addNumbers({count_});
    out.add(runFirstIds_);
    out.add(runFirstPositions_);
}

IdPositions IdPositions::fromSections(SectionsIn& in) {
    IdPositions positions;
    const std::uint64_t count = in.nextNumbers(1)[0];
    positions.runFirstIds_ = in.next<WordId>();
    positions.runFirstPositions_ = in.next<std::uint32_t>();
    const ViewedArray<WordId>& ids = positions.runFirstIds_;
    const ViewedArray<std::uint32_t>& starts = positions.runFirstPositions_;
    require(count <= std::numeric_limits<std::uint32_t>::max() && ids.size() == starts.size() && ids.size() <= count &&
            ids.empty() == (count == 0) && (starts.empty() || starts[0] == 0));
    for (std::size_t run = 0; run < ids.size(); ++run) {
        // A NaN, which no WordId is, equals not even itself.
        require(ids[run] == ids[run] && starts[run] < count);
        if (run > 0) require(ids[run - 1] < ids[run] && starts[run - 1] < starts[run]);
    }
    positions.count_ = static_cast<std::uint32_t>(count);
    return positions;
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
