#include "store/index/KeyPrefixLists.h"

#include "store/text/KeyCharacters.h"

#include <algorithm>
#include <limits>

namespace velorin {

KeyPrefixLists::KeyPrefixLists(std::size_t characters, const HeadwordTexts& texts,
                               const std::vector<std::uint32_t>& byKey)
    : characters_(characters) {
    // Keys with one beginning are neighbours in the key order, so one walk along it finds the
    // groups in ascending order of their prefixes and each key's group.
    constexpr std::uint32_t noGroup = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::uint32_t> groupOfRank(texts.size(), noGroup);
    std::vector<std::uint32_t> groupSizes;
    std::vector<std::uint32_t> lastRanks;  // the largest rank of each group, as firstRanks_ the smallest
    std::string_view current;
    for (std::uint32_t position = 0; position < byKey.size(); ++position) {
        const std::uint32_t rank = byKey[position];
        const std::string_view key = texts.key(rank);
        const std::size_t bytes = keyPrefixBytes(key, characters);
        if (bytes == std::string_view::npos) continue;
        const std::string_view prefix = key.substr(0, bytes);
        if (groupSizes.empty() || prefix != current) {
            current = prefix;
            groupPrefixes_.push_back(prefixes_.add(prefix));
            keyOrderBegins_.push_back(position);
            groupSizes.push_back(0);
        }
        groupOfRank[rank] = static_cast<std::uint32_t>(groupSizes.size() - 1);
        ++groupSizes.back();
        if (groupSizes.back() == 1) {
            firstRanks_.push_back(rank);
            lastRanks.push_back(rank);
        }
        firstRanks_.back() = std::min(firstRanks_.back(), rank);
        lastRanks.back() = std::max(lastRanks.back(), rank);
    }

    // Each group's ranks, filled in rank order.
    groupStarts_.reserve(groupSizes.size() + 1);
    groupStarts_.push_back(0);
    for (const std::uint32_t size : groupSizes) groupStarts_.push_back(groupStarts_.back() + size);
    bool narrow = true;
    for (std::size_t group = 0; group < groupSizes.size() && narrow; ++group)
        narrow = lastRanks[group] - firstRanks_[group] <= std::numeric_limits<std::uint16_t>::max();
    if (narrow)
        narrowRanks_.resize(groupStarts_.back());
    else
        wideRanks_.resize(groupStarts_.back());
    std::vector<std::uint32_t> next(groupStarts_.begin(), groupStarts_.end() - 1);
    for (std::uint32_t rank = 0; rank < groupOfRank.size(); ++rank) {
        const std::uint32_t group = groupOfRank[rank];
        if (group == noGroup) continue;
        if (narrow)
            narrowRanks_[next[group]++] = static_cast<std::uint16_t>(rank - firstRanks_[group]);
        else
            wideRanks_[next[group]++] = rank;
    }
    prefixes_.shrinkToFit();
}

KeyPrefixLists::Group KeyPrefixLists::find(std::string_view prefix) const {
    const auto found = std::lower_bound(groupPrefixes_.begin(), groupPrefixes_.end(), prefix,
                                        [&](TextRef ref, std::string_view p) { return prefixes_.view(ref) < p; });
    if (found == groupPrefixes_.end() || prefixes_.view(*found) != prefix) return {};
    const auto group = static_cast<std::size_t>(found - groupPrefixes_.begin());
    const std::size_t start = groupStarts_[group];
    const std::size_t size = groupStarts_[group + 1] - start;
    Group result{firstRanks_[group], {}, {}, keyOrderBegins_[group]};
    if (narrowRanks_.empty())
        result.wide = std::span<const std::uint32_t>(wideRanks_).subspan(start, size);
    else
        result.narrow = std::span<const std::uint16_t>(narrowRanks_).subspan(start, size);
    return result;
}

}  // namespace velorin
