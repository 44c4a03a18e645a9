#pragma once

#include "lookup/DictionaryEntry.h"
#include "lookup/MemoryLookupView.h"
#include "lookup/WordLookup.h"
#include "store/DictionaryStore.h"
#include "store/TextMatching.h"
#include "tools/lookup/HeadwordSearch.h"

#include <optional>
#include <string>
#include <vector>

namespace velorin {

// The dictionary window of one direction over an open store, typed into as often as asked: each
// find text fills the lists and boxes as the window would, its headwords matched under the rule,
// or with the word list drawn from a HeadwordSearch of the meanings when one is given, while the
// clicks on the headword and its meanings stay the window's own.
class LookupSession {
public:
    LookupSession(const DictionaryStore& store, MatchRule rule, std::optional<HeadwordSearch> search);
    LookupSession(const LookupSession&) = delete;
    LookupSession& operator=(const LookupSession&) = delete;

    // Types the find text; true when the word list has an item.
    bool type(const std::string& findText);

    const std::string& findText() const { return findText_; }
    MemoryLookupView& view() { return view_; }
    const MemoryLookupView& view() const { return view_; }

    // Every item of the word list, in its order, as a click on it and then on each of its
    // meanings shows it: a headword written in several rows gives an entry for each.
    std::vector<DictionaryEntry> entries();

private:
    MemoryLookupView view_;
    WordLookup lookup_;
    std::optional<HeadwordSearch> search_;
    std::string findText_;
};

}  // namespace velorin
