#pragma once

#include "lookup/MemoryLookupView.h"
#include "lookup/WordLookup.h"
#include "store/DictionaryDirection.h"
#include "store/DictionaryStore.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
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

// The dictionary of one direction as its window shows it: one entry for each distinct headword
// text that the word list holds when the find text is "%" (which matches every headword), in
// that list's order. Each entry is read from the window's own lookup over an in-memory view by
// clicking the first item with that text and then each of its meanings, so it holds exactly
// what the window would show.
class DictionaryEntries {
public:
    DictionaryEntries(const DictionaryDirection& direction, const DictionaryStore& store);
    DictionaryEntries(const DictionaryEntries&) = delete;
    DictionaryEntries& operator=(const DictionaryEntries&) = delete;

    // The next entry, or nullptr after the last. It stays valid until the next call.
    const DictionaryEntry* next();

private:
    DictionaryDirection direction_;
    MemoryLookupView view_;
    WordLookup lookup_;
    std::unordered_set<std::string_view> seen_;  // views of the word list's items
    std::size_t nextWord_ = 0;
    DictionaryEntry entry_;
};

}  // namespace velorin
