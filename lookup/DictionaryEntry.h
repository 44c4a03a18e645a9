#pragma once

#include "lookup/MemoryLookupView.h"

#include <cstddef>
#include <string>
#include <vector>

namespace velorin {

// One meaning of an entry as the window shows it once the meaning is selected.
struct EntryMeaning {
    std::string item;     // the meaning list's item, "1. ev"
    std::string meaning;  // the meaning box
    std::string sample;   // the sample box
};

// A headword and what the window shows after a click on it.
struct DictionaryEntry {
    std::string headword;  // as the word list shows it
    std::vector<EntryMeaning> meanings;
};

// What the window shows after a click on item `position` of the view's word list, and then on
// each of its meanings, into `entry`. The clicks change only the meaning list and the boxes.
void clickEntry(MemoryLookupView& view, std::size_t position, DictionaryEntry& entry);

}  // namespace velorin
