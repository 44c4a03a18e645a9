#pragma once

#include "store/index/HeadwordTexts.h"
#include "store/index/SnapshotSections.h"
#include "store/index/TextArena.h"
#include "store/index/ViewedArray.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace velorin {

// The headwords grouped by the first few characters of their match keys: for each beginning of
// that many characters, the ranks of the headwords whose keys have it, in rank order, and where
// those keys lie in the key order. A pattern that begins with such a prefix so finds its
// candidates already in the order of its result, without a sort, and a key search starts from a
// range of a few hundred keys instead of all of them.
class KeyPrefixLists {
public:
    // A group's ranks, ascending: each its group's first rank plus two bytes, where every group
    // spans fewer than 65536 ranks, as groups of a few hundred or thousand neighbours in the
    // alphabet do; four bytes each otherwise.
    struct Group {
        std::uint32_t firstRank = 0;
        std::span<const std::uint16_t> narrow;  // rank - firstRank, when the lists are narrow
        std::span<const std::uint32_t> wide;    // the ranks, when they are not
        std::uint32_t keyOrderBegin = 0;        // the same headwords are byKey[keyOrderBegin, + size())

        std::size_t size() const { return narrow.size() + wide.size(); }
        // Calls use(rankAt), where rankAt(i) is the group's i-th rank.
        template <class Use>
        void withRanks(Use&& use) const {
            if (!wide.empty()) {
                use([ranks = wide.data()](std::size_t i) { return ranks[i]; });
            } else {
                use([offsets = narrow.data(), first = firstRank](std::size_t i) {
                    return static_cast<std::uint32_t>(first + offsets[i]);
                });
            }
        }
    };

    // Lists of no headwords.
    explicit KeyPrefixLists(std::size_t characters) : characters_(characters) {}
    // `byKey` holds every rank of `texts`, ordered by key bytewise. Keys shorter than `characters`
    // belong to no group.
    KeyPrefixLists(std::size_t characters, const HeadwordTexts& texts, std::span<const std::uint32_t> byKey);

    static constexpr std::size_t sectionCount = 8;
    void addSections(SectionsOut& out) const;
    // The lists of `characters` from the sections that addSections listed, checked on the
    // executor's threads: every rank below `ranks`, every group's keys within the `ranks` keys
    // of the key order, the groups' prefixes ascending and within their bytes.
    static KeyPrefixLists fromSections(SectionsIn& in, std::size_t characters, std::uint32_t ranks,
                                       const Executor& executor);

    std::size_t characters() const { return characters_; }
    // The group of the keys that begin with the prefix, a text of exactly characters() characters;
    // an empty group when no key does.
    Group find(std::string_view prefix) const;

private:
    static constexpr std::size_t leads = 256;  // the values of a prefix's first byte

    std::string_view textOf(TextRef ref) const { return {prefixes_.data() + ref.offset, ref.length}; }

    std::size_t characters_;
    ViewedArray<char> prefixes_;
    ViewedArray<TextRef> groupPrefixes_;  // ascending bytewise
    // The groups whose prefix begins with byte b are [leadStarts_[b], leadStarts_[b + 1]), so that
    // a search starts among the few dozen or hundred of them; empty when there are no groups.
    ViewedArray<std::uint32_t> leadStarts_;
    ViewedArray<std::uint32_t> groupStarts_;     // group g's ranks are at [groupStarts_[g], groupStarts_[g + 1])
    ViewedArray<std::uint32_t> keyOrderBegins_;  // by group
    ViewedArray<std::uint32_t> firstRanks_;      // by group
    ViewedArray<std::uint16_t> narrowRanks_;     // filled when every group spans fewer than 65536 ranks
    ViewedArray<std::uint32_t> wideRanks_;       // filled otherwise
};

}  // namespace velorin
