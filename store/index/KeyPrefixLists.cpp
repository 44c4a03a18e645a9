#include "store/index/KeyPrefixLists.h"

#include "store/text/KeyCharacters.h"

#include <algorithm>
#include <limits>

namespace velorin {
namespace {

// The order of std::string_view for two texts whose first byte is the same, in a loop over the
// few bytes of a prefix instead of a call of memcmp at each step of a search.
bool lessAfterLead(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 1; i < common; ++i)
        if (a[i] != b[i]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
    return a.size() < b.size();
}

}  // namespace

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
    std::uint32_t group = 0;
    for (std::size_t lead = 0; lead < 256; ++lead) {
        leadStarts_[lead] = group;
        while (group < groupPrefixes_.size() &&
               static_cast<unsigned char>(prefixes_.view(groupPrefixes_[group]).front()) == lead)
            ++group;
    }
    leadStarts_[256] = group;
}

KeyPrefixLists::Group KeyPrefixLists::find(std::string_view prefix) const {
    if (prefix.empty()) return {};
    const auto lead = static_cast<unsigned char>(prefix.front());
    const auto last = groupPrefixes_.begin() + leadStarts_[lead + 1];
    const auto found =
        std::lower_bound(groupPrefixes_.begin() + leadStarts_[lead], last, prefix,
                         [&](TextRef ref, std::string_view p) { return lessAfterLead(prefixes_.view(ref), p); });
    if (found == last || prefixes_.view(*found) != prefix) return {};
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
