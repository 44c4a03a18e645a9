#pragma once

#include "lookup/LookupView.h"
#include "store/DictionaryDirection.h"
#include "store/DictionaryStore.h"

namespace velorin {

// The lookup logic of one dictionary window. It keeps no state between events: whatever a later
// event needs is read back from the view.
class WordLookup {
public:
    WordLookup(const DictionaryDirection& direction, const DictionaryStore& store, LookupView& view)
        : direction_(direction), store_(store), view_(view) {}

    void findChanged();
    void wordSelected();
    void meaningSelected();

private:
    const DictionaryDirection& direction_;
    const DictionaryStore& store_;
    LookupView& view_;
};

}  // namespace velorin
