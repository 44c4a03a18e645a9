#pragma once

#include "store/DictionaryDirection.h"
#include "store/Executor.h"
#include "store/LikePattern.h"
#include "store/TextMatching.h"
#include "store/WordId.h"
#include "store/index/CompactWordIds.h"
#include "store/index/HeadwordTexts.h"
#include "store/index/KeyPrefixLists.h"
#include "store/index/SnapshotSections.h"
#include "store/index/TextArena.h"
#include "store/index/ViewedArray.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace velorin {

// The headwords of one headword table in memory, answering LIKE and equality lookups.
//
// Headwords are kept by rank, their place in the alphabet's order, each with its match key under
// the index's match rule, which its patterns follow too. Beside them: the ranks ordered by match
// key bytewise, so that a pattern beginning with literal characters narrows by binary
// search to the keys with that beginning; and, for every beginning of two and of three key
// characters, the ranks with it in rank order, so that the patterns a find text of two or more
// characters makes ("ab%", "abc%") are answered without a sort and without testing each match.
class HeadwordIndex {
public:
    // Collects the table's rows in row order; rows without a word are left out.
    class Builder {
    public:
        // Rows whose keys follow the rule.
        explicit Builder(MatchRule rule = MatchRule::KeepingAccents) : rule_(rule) {}
        // Room for this many rows and about this many bytes of texts, so that the part's rows
        // and texts are not copied again and again as they grow.
        void reserve(std::size_t rows, std::size_t textBytes);
        void add(std::string_view word, std::optional<WordId> wordId);
        // The index of the rows of the parts, part after part: the parts of a table read at the
        // same time. Runs on the executor's threads; the parts are taken, so that their memory is
        // freed as soon as the index no longer needs it. The parts' keys follow one rule.
        static HeadwordIndex build(std::vector<Builder> parts, Alphabet alphabet, const Executor& executor);

    private:
        MatchRule rule_;
        TextArena texts_;
        std::vector<TextRef> words_;
        std::vector<TextRef> keys_;  // each word's match key, made while the part is read
        std::vector<std::optional<WordId>> ids_;
    };

    // Whether a search lists the marked headwords, those whose text holds headwordMarker.
    enum class Marked { Listed, LeftOut };

    // An index of no headwords.
    HeadwordIndex() = default;

    // The index of the same rows under another match rule: the same headwords in the same order,
    // each with the same wordID, whose keys and patterns follow `rule`, built on the executor's
    // threads; `alphabet` is the one this index was built with.
    HeadwordIndex underRule(MatchRule rule, Alphabet alphabet, const Executor& executor) const;

    // The index's arrays as sections of a cache, which view them.
    void addSections(SectionsOut& out) const;
    // The index under the rule from the sections that addSections listed, viewing them, its
    // structure checked on the executor's threads: every rank, offset and count within its
    // arrays, so that no query reads outside them.
    static HeadwordIndex fromSections(SectionsIn& in, MatchRule rule, const Executor& executor);

    // The words matching the LIKE pattern, in the alphabet's order.
    std::vector<std::string_view> find(std::string_view pattern, Marked marked = Marked::Listed) const;
    // The wordID of the occurrence-th row (0 for the first), in rank order, of those whose word
    // is the headword's bytes, or, when none is, of those whose word equals the headword after
    // NFC; nothing when there are not that many or when that row has no wordID. Words of equal
    // text are ranked in row order, so that the n-th item of a list with a text is the n-th row
    // with it. (Of an index made by underRule, the rows are those of the index it was made from,
    // in its order.)
    std::optional<WordId> idOf(std::string_view headword, std::size_t occurrence = 0) const;

private:
    using KeyOrderRange = std::pair<std::uint32_t, std::uint32_t>;  // positions in byKey_

    // What idOf finds among the rows with one key: whether any has the headword's bytes, and the
    // wordID it answers.
    struct RowsOfKey {
        bool haveTheBytes = false;
        std::optional<WordId> id;
    };
    RowsOfKey idAmong(std::string_view key, std::string_view headword, std::size_t occurrence) const;

    // The prefix lists for the longest beginning of the prefix they hold; nothing for a prefix of
    // fewer characters than any of them.
    const KeyPrefixLists* listsFor(std::string_view prefix) const;
    KeyPrefixLists::Group groupOf(const KeyPrefixLists& lists, std::string_view prefix) const;
    // The part of byKey_ from the first key not below the prefix to the end of the keys that share
    // its first characters.
    KeyOrderRange keysNotBelow(std::string_view prefix) const;
    // The part of byKey_ whose keys begin with the prefix.
    KeyOrderRange keysBeginningWith(std::string_view prefix) const;
    // The group of a prefix list that a pattern of literal characters and "%" signs alone asks
    // for, when the literal characters are as many as the list's prefixes have.
    std::optional<KeyPrefixLists::Group> wholeGroupFor(std::string_view pattern) const;
    // Calls use(listed), where listed(rank) tells whether the search lists that rank's word.
    template <class Use>
    auto withListed(Marked marked, Use use) const;
    template <class Listed>
    std::vector<std::string_view> find(const LikePattern& pattern, Listed listed) const;

    MatchRule rule_ = MatchRule::KeepingAccents;
    HeadwordTexts texts_;
    CompactWordIds ids_;                // by rank
    ViewedArray<std::uint32_t> byKey_;  // ranks by match key, then row
    KeyPrefixLists twoCharacters_{2};
    KeyPrefixLists threeCharacters_{3};
    // A bit by rank, set for a marked headword, tested by a keystroke instead of the text; empty
    // when no headword is marked.
    ViewedArray<std::uint64_t> marked_;
    // Tells this index's words apart from every other index's made in the process, for the
    // answer that idOf keeps: a copy has the same words and shares it.
    std::uint64_t serial_ = nextSerial();
    static std::uint64_t nextSerial();
};

}  // namespace velorin
