#pragma once

#include "store/DictionaryStore.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velorin {

// The word lists that the window cannot give: the headwords whose text matches the window's
// pattern once accents and case are folded away on both sides, or the headwords whose meanings
// or sample sentences hold the find text. Either list keeps the window's headword order and
// leaves out what the window leaves out, since it is drawn from the window's own list of every
// headword. Everything compared is folded once, when the search is made, so that each find text
// costs one pass over the folded texts.
class HeadwordSearch {
public:
    enum class Field { Headwords, Meanings };

    HeadwordSearch(const DictionaryStore& store, Field field, bool ignoreAccents);

    // The word list for the find text, in headword order. An empty find text lists nothing, as in
    // the window.
    std::vector<std::string_view> matching(const std::string& findText) const;

private:
    std::string key(std::string_view text) const;
    std::vector<std::string_view> headwordsMatching(const std::string& findText) const;
    std::vector<std::string_view> meaningsHolding(const std::string& findText) const;

    Field field_;
    bool ignoreAccents_;
    std::vector<std::string> words_;  // the window's list for "%"
    // Field::Headwords: the key of each of words_.
    std::vector<std::string> wordKeys_;
    // Field::Meanings: for each distinct headword text, in the list's order, the keys of its
    // meanings and samples, entry e holding textKeys_[textsOf_[e] .. textsOf_[e + 1]).
    std::vector<std::size_t> entryOfWord_;
    std::vector<std::size_t> textsOf_;
    std::vector<std::string> textKeys_;
};

}  // namespace velorin
