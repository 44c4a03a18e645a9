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

KeyPrefixLists::KeyPrefixLists(std::size_t characters, const HeadwordTexts& texts, std::span<const std::uint32_t> byKey)
    : characters_(characters) {
    // Keys with one beginning are neighbours in the key order, so one walk along it finds the
    // groups in ascending order of their prefixes and each key's group.
    constexpr std::uint32_t noGroup = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::uint32_t> groupOfRank(texts.size(), noGroup);
    std::vector<std::uint32_t> groupSizes;
    TextArena prefixes;
    std::vector<TextRef> groupPrefixes;
    std::vector<std::uint32_t> keyOrderBegins;
    std::vector<std::uint32_t> firstRanks;
    std::vector<std::uint32_t> lastRanks;  // the largest rank of each group, as firstRanks the smallest
    std::string_view current;
    for (std::uint32_t position = 0; position < byKey.size(); ++position) {
        const std::uint32_t rank = byKey[position];
        const std::string_view key = texts.key(rank);
        const std::size_t bytes = keyPrefixBytes(key, characters);
        if (bytes == std::string_view::npos) continue;
        const std::string_view prefix = key.substr(0, bytes);
        if (groupSizes.empty() || prefix != current) {
            current = prefix;
            groupPrefixes.push_back(prefixes.add(prefix));
            keyOrderBegins.push_back(position);
            groupSizes.push_back(0);
        }
        groupOfRank[rank] = static_cast<std::uint32_t>(groupSizes.size() - 1);
        ++groupSizes.back();
        if (groupSizes.back() == 1) {
            firstRanks.push_back(rank);
            lastRanks.push_back(rank);
        }
        firstRanks.back() = std::min(firstRanks.back(), rank);
        lastRanks.back() = std::max(lastRanks.back(), rank);
    }

    // Each group's ranks, filled in rank order.
    std::vector<std::uint32_t> groupStarts;
    groupStarts.reserve(groupSizes.size() + 1);
    groupStarts.push_back(0);
    for (const std::uint32_t size : groupSizes) groupStarts.push_back(groupStarts.back() + size);
    bool narrow = true;
    for (std::size_t group = 0; group < groupSizes.size() && narrow; ++group)
        narrow = lastRanks[group] - firstRanks[group] <= std::numeric_limits<std::uint16_t>::max();
    std::vector<std::uint16_t> narrowRanks(narrow ? groupStarts.back() : 0);
    std::vector<std::uint32_t> wideRanks(narrow ? 0 : groupStarts.back());
    std::vector<std::uint32_t> next(groupStarts.begin(), groupStarts.end() - 1);
    for (std::uint32_t rank = 0; rank < groupOfRank.size(); ++rank) {
        const std::uint32_t group = groupOfRank[rank];
        if (group == noGroup) continue;
        if (narrow)
            narrowRanks[next[group]++] = static_cast<std::uint16_t>(rank - firstRanks[group]);
        else
            wideRanks[next[group]++] = rank;
    }
    std::vector<std::uint32_t> leadStarts(leads + 1);
    std::uint32_t group = 0;
    for (std::size_t lead = 0; lead < leads; ++lead) {
        leadStarts[lead] = group;
        while (group < groupPrefixes.size() &&
               static_cast<unsigned char>(prefixes.view(groupPrefixes[group]).front()) == lead)
            ++group;
    }
    leadStarts[leads] = group;
    prefixes.shrinkToFit();
    prefixes_ = ViewedArray<char>::owning(std::move(prefixes).takeBytes());
    groupPrefixes_ = ViewedArray<TextRef>::owning(std::move(groupPrefixes));
    leadStarts_ = ViewedArray<std::uint32_t>::owning(std::move(leadStarts));
    groupStarts_ = ViewedArray<std::uint32_t>::owning(std::move(groupStarts));
    keyOrderBegins_ = ViewedArray<std::uint32_t>::owning(std::move(keyOrderBegins));
    firstRanks_ = ViewedArray<std::uint32_t>::owning(std::move(firstRanks));
    narrowRanks_ = ViewedArray<std::uint16_t>::owning(std::move(narrowRanks));
    wideRanks_ = ViewedArray<std::uint32_t>::owning(std::move(wideRanks));
}

void KeyPrefixLists::addSections(SectionsOut& out) const {
    out.add(prefixes_);
    out.add(groupPrefixes_);
    out.add(leadStarts_);
    out.add(groupStarts_);
    out.add(keyOrderBegins_);
    out.add(firstRanks_);
    out.add(narrowRanks_);
    out.add(wideRanks_);
}

KeyPrefixLists KeyPrefixLists::fromSections(SectionsIn& in, std::size_t characters, std::uint32_t ranks,
                                            const Executor& executor) {
    KeyPrefixLists lists(characters);
    lists.prefixes_ = in.next<char>();
    lists.groupPrefixes_ = in.next<TextRef>();
    lists.leadStarts_ = in.next<std::uint32_t>();
    lists.groupStarts_ = in.next<std::uint32_t>();
    lists.keyOrderBegins_ = in.next<std::uint32_t>();
    lists.firstRanks_ = in.next<std::uint32_t>();
    lists.narrowRanks_ = in.next<std::uint16_t>();
    lists.wideRanks_ = in.next<std::uint32_t>();

    const std::size_t groups = lists.groupPrefixes_.size();
    const ViewedArray<std::uint32_t>& starts = lists.groupStarts_;
    const std::size_t listed = lists.narrowRanks_.empty() ? lists.wideRanks_.size() : lists.narrowRanks_.size();
    require(lists.leadStarts_.size() == leads + 1 && lists.leadStarts_[0] == 0 && lists.leadStarts_[leads] == groups &&
            starts.size() == groups + 1 && starts[0] == 0 && starts.back() == listed && listed <= ranks &&
            lists.keyOrderBegins_.size() == groups && lists.firstRanks_.size() == groups &&
            (lists.narrowRanks_.empty() || lists.wideRanks_.empty()));
    for (std::size_t lead = 0; lead < leads; ++lead) require(lists.leadStarts_[lead] <= lists.leadStarts_[lead + 1]);
    // Each group: its prefix within the bytes, after the group before it, under its first byte's
    // lead; its ranks not empty and below `ranks`, the keys of their count within the key order.
    requireEach(groups, executor, [&](std::size_t group) {
        const TextRef ref = lists.groupPrefixes_[group];
        if (ref.length == 0 || ref.offset > lists.prefixes_.size() || ref.length > lists.prefixes_.size() - ref.offset)
            return false;
        const auto lead = static_cast<unsigned char>(lists.prefixes_[ref.offset]);
        if (group < lists.leadStarts_[lead] || group >= lists.leadStarts_[lead + 1]) return false;
        // Every bound is checked here, as the groups are checked at once and in any order.
        if (starts[group] >= starts[group + 1] || starts[group + 1] > listed) return false;
        if (lists.keyOrderBegins_[group] > ranks - (starts[group + 1] - starts[group])) return false;
        if (group > 0) {
            const TextRef before = lists.groupPrefixes_[group - 1];
            if (before.offset > lists.prefixes_.size() || before.length > lists.prefixes_.size() - before.offset ||
                !(lists.textOf(before) < lists.textOf(ref)))
                return false;
        }
        for (std::uint32_t at = starts[group]; at < starts[group + 1]; ++at) {
            const std::uint64_t rank = lists.narrowRanks_.empty()
                                           ? lists.wideRanks_[at]
                                           : std::uint64_t{lists.firstRanks_[group]} + lists.narrowRanks_[at];
            if (rank >= ranks) return false;
        }
        return true;
    });
    return lists;
}

KeyPrefixLists::Group KeyPrefixLists::find(std::string_view prefix) const {
    if (prefix.empty() || groupPrefixes_.empty()) return {};
    const auto lead = static_cast<unsigned char>(prefix.front());
    const auto groups = groupPrefixes_.span();
    const auto last = groups.begin() + leadStarts_[lead + 1];
    const auto found = std::lower_bound(groups.begin() + leadStarts_[lead], last, prefix,
                                        [&](TextRef ref, std::string_view p) { return lessAfterLead(textOf(ref), p); });
    const auto group = static_cast<std::size_t>(found - groups.begin());
    if (found == last || textOf(*found) != prefix) return {};
    const std::size_t start = groupStarts_[group];
    const std::size_t size = groupStarts_[group + 1] - start;
    Group result{firstRanks_[group], {}, {}, keyOrderBegins_[group]};
    if (narrowRanks_.empty())
        result.wide = wideRanks_.span().subspan(start, size);
    else
        result.narrow = narrowRanks_.span().subspan(start, size);
    return result;
}

}  // namespace velorin
