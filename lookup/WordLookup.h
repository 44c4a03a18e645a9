#pragma once

#include "lookup/LookupView.h"
#include "store/DictionaryStore.h"

namespace velorin {

// The lookup logic of one dictionary window. It keeps no state between events: whatever a later
// event needs is read back from the view.
class WordLookup {
public:
    // The lookup of the store's direction.
    WordLookup(const DictionaryStore& store, LookupView& view) : store_(store), view_(view) {}

    void findChanged();
    void wordSelected();
    void meaningSelected();

private:
    const DictionaryStore& store_;
    LookupView& view_;
};

}  // namespace velorin
