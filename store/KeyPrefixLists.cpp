/*
 * Groups headword ranks by the first characters of their keys and finds a group by its prefix. The
 * constructor walks the key order once to number the groups, then spreads the ranks over them by
 * counting. The per-group arrays share the group number as index, and find's binary search relies
 * on the ascending prefixes that the walk leaves.
 */
#include "store/KeyPrefixLists.h"

#include "store/KeyCharacters.h"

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
    std::string_view current;
    for (std::uint32_t position = 0; position < byKey.size(); ++position) {
        const std::uint32_t rank = byKey[position];
        const std::string_view key = texts.key(rank);
        const std::size_t bytes = keyPrefixBytes(key, characters);
        // A key too short for a prefix keeps noGroup and is skipped below. It cannot split a
        // group, since keys with one prefix are contiguous bytewise.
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
    }

    // Each group's ranks, filled in rank order.
    groupStarts_.reserve(groupSizes.size() + 1);
    groupStarts_.push_back(0);
    // Running sums with a closing end: sizes 2 and 3 give starts 0, 2, 5.
    for (const std::uint32_t size : groupSizes) groupStarts_.push_back(groupStarts_.back() + size);
    ranks_.resize(groupStarts_.back());
    std::vector<std::uint32_t> next(groupStarts_.begin(), groupStarts_.end() - 1);
    // Going through the ranks in ascending order leaves each group's ranks ascending without a
    // sort; next holds each group's first free place.
    for (std::uint32_t rank = 0; rank < groupOfRank.size(); ++rank)
        if (groupOfRank[rank] != noGroup) ranks_[next[groupOfRank[rank]]++] = rank;
    prefixes_.shrinkToFit();
}

KeyPrefixLists::Group KeyPrefixLists::find(std::string_view prefix) const {
    const auto found = std::lower_bound(groupPrefixes_.begin(), groupPrefixes_.end(), prefix,
                                        [&](TextRef ref, std::string_view p) { return prefixes_.view(ref) < p; });
    // lower_bound gives the first prefix not less than the one sought, so equality still has to be
    // tested.
    if (found == groupPrefixes_.end() || prefixes_.view(*found) != prefix) return {};
    const auto group = static_cast<std::size_t>(found - groupPrefixes_.begin());
    const std::span<const std::uint32_t> all(ranks_);
    return {all.subspan(groupStarts_[group], groupStarts_[group + 1] - groupStarts_[group]), keyOrderBegins_[group]};
}

}  // namespace velorin
