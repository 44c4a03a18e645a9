#pragma once

#include "store/HeadwordTexts.h"
#include "store/TextArena.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace velorin {

// The headwords grouped by the first few characters of their match keys: for each beginning of
// that many characters, the ranks of the headwords whose keys have it, in rank order, and where
// those keys lie in the key order. A pattern that begins with such a prefix so finds its
// candidates already in the order of its result, without a sort, and a key search starts from a
// range of a few hundred keys instead of all of them.
class KeyPrefixLists {
public:
    struct Group {
        std::span<const std::uint32_t> ranks;  // ascending
        std::uint32_t keyOrderBegin = 0;       // the same headwords are byKey[keyOrderBegin, + ranks.size())
    };

    // Lists of no headwords.
    explicit KeyPrefixLists(std::size_t characters) : characters_(characters) {}
    // `byKey` holds every rank of `texts`, ordered by key bytewise. Keys shorter than `characters`
    // belong to no group.
    KeyPrefixLists(std::size_t characters, const HeadwordTexts& texts, const std::vector<std::uint32_t>& byKey);

    std::size_t characters() const { return characters_; }
    // The group of the keys that begin with the prefix, a text of exactly characters() characters;
    // an empty group when no key does.
    Group find(std::string_view prefix) const;

private:
    std::size_t characters_;
    TextArena prefixes_;
    std::vector<TextRef> groupPrefixes_;        // ascending bytewise
    std::vector<std::uint32_t> groupStarts_;    // group g's ranks are ranks_[groupStarts_[g], groupStarts_[g + 1])
    std::vector<std::uint32_t> keyOrderBegins_;  // by group
    std::vector<std::uint32_t> ranks_;
};

}  // namespace velorin
