#pragma once

#include "store/DictionaryDirection.h"
#include "store/TextArena.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace velorin {

// The headwords of one headword table in memory, answering LIKE and equality lookups.
//
// Headwords are kept in the alphabet's order; beside them, their match keys sorted bytewise, so
// that a pattern beginning with literal characters narrows by binary search to the keys with that
// beginning before the matcher looks at each.
class HeadwordIndex {
public:
    // Collects the table's rows in row order; rows without a word are left out.
    class Builder {
    public:
        void add(std::string_view word, std::optional<std::int64_t> wordId);
        // The rows of the parts, part after part: the parts of a table read at the same time.
        static Builder joined(std::vector<Builder>&& parts);
        HeadwordIndex build(Alphabet alphabet) &&;

    private:
        TextArena texts_;
        std::vector<TextRef> words_;
        std::vector<std::optional<std::int64_t>> ids_;
    };

    // The words matching the LIKE pattern, in the alphabet's order.
    std::vector<std::string_view> find(std::string_view pattern) const;
    // The wordID of the first row whose word equals the headword after NFC; nothing when no row
    // does or when that row has no wordID.
    std::optional<std::int64_t> idOf(std::string_view headword) const;

private:
    struct Headword {
        TextRef word;
        TextRef key;
        std::uint32_t row;
        bool hasId;
        std::int64_t id;
    };

    std::string_view word(std::uint32_t rank) const { return texts_.view(headwords_[rank].word); }
    std::string_view key(std::uint32_t rank) const { return texts_.view(headwords_[rank].key); }
    // The part of byKey_ whose keys begin with the prefix.
    std::pair<std::vector<std::uint32_t>::const_iterator, std::vector<std::uint32_t>::const_iterator>
    keysBeginningWith(std::string_view prefix) const;

    TextArena texts_;
    std::vector<Headword> headwords_;   // in the alphabet's order
    std::vector<std::uint32_t> byKey_;  // positions in headwords_, by match key, then row
};

}  // namespace velorin
