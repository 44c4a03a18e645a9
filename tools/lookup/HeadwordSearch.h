#pragma once

#include "store/DictionaryStore.h"
#include "store/TextMatching.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velorin {

// The word list that the store's indexes cannot give: the headwords whose meanings or sample
// sentences hold the find text under a match rule. The list keeps the window's headword order and
// leaves out what the window leaves out, since it is drawn from the window's own list of every
// headword. A headword written in several rows is listed with all its items when any of them
// holds the find text, as the n-th item of a text stands for the n-th row with it. Every meaning
// and sample is keyed once, when the search is made, so that each find text costs one pass over
// the keys.
class HeadwordSearch {
public:
    HeadwordSearch(const DictionaryStore& store, MatchRule rule);

    // The word list for the find text, in headword order. An empty find text lists nothing, as in
    // the window.
    std::vector<std::string_view> matching(const std::string& findText) const;

private:
    MatchRule rule_;
    std::vector<std::string> words_;  // the window's list for "%"
    // For each item of the list, the number of its text among the distinct texts.
    std::vector<std::size_t> textOfWord_;
    // For each item of the list, the keys of its meanings and samples, item i holding
    // textKeys_[textsOf_[i] .. textsOf_[i + 1]).
    std::vector<std::size_t> textsOf_;
    std::vector<std::string> textKeys_;
};

}  // namespace velorin
