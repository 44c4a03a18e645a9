#pragma once

#include "lookup/LookupView.h"
#include "store/DictionaryStore.h"
#include "store/TextMatching.h"
#include "store/WordId.h"

#include <optional>
#include <string>

namespace velorin {

// The lookup logic of one dictionary window. It keeps no state between events: whatever a later
// event needs is read back from the view.
class WordLookup {
public:
    // The lookup of the store's direction, whose headwords match the find text under the rule.
    WordLookup(const DictionaryStore& store, LookupView& view, MatchRule rule = MatchRule::KeepingAccents)
        : store_(store), view_(view), rule_(rule) {}

    void findChanged();
    void wordSelected();
    void meaningSelected();

private:
    // The wordID of the row that the selected item of the word list, whose text is `headword`,
    // stands for.
    std::optional<WordId> selectedWordId(const std::string& headword) const;

    const DictionaryStore& store_;
    LookupView& view_;
    MatchRule rule_;
};

}  // namespace velorin
