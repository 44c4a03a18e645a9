#pragma once

#include "lookup/DictionaryEntry.h"
#include "lookup/WordLookup.h"
#include "store/DictionaryStore.h"
#include "store/Executor.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace velorin {

// The dictionary of one direction as its window shows it: one entry for each item of the word
// list when the find text is "%" (which matches every headword), in that list's order, so that
// a headword written in several rows gives an entry for each. Each entry is read from the
// window's own lookup over an in-memory view by clicking the item and then each of its meanings,
// so it holds exactly what the window would show.
//
// At a million headwords each click waits mostly on memory (the store's lookups miss the cache),
// so several such lookups click side by side, each on a thread and a view of its own over the
// one store, whose queries change nothing; the entries still come in the list's order.
class DictionaryEntries {
public:
    // Up to `threads` lookups, each clicking through `perThread` headwords at a time.
    explicit DictionaryEntries(const DictionaryStore& store, unsigned threads = defaultThreads(),
                               std::size_t perThread = 4096);
    ~DictionaryEntries();
    DictionaryEntries(const DictionaryEntries&) = delete;
    DictionaryEntries& operator=(const DictionaryEntries&) = delete;

    // The next entry, or nullptr after the last. It stays valid until the next call.
    const DictionaryEntry* next();

    // A few: each lookup holds a copy of the word list.
    static unsigned defaultThreads();

private:
    class Clicker;

    void clickNextBatch();

    std::size_t perThread_;
    Executor executor_;  // its threads are started once, for every batch
    std::vector<std::unique_ptr<Clicker>> clickers_;
    std::size_t words_ = 0;     // the items of the word list
    std::size_t nextWord_ = 0;  // the item where the next batch begins
    std::vector<DictionaryEntry> batch_;
    std::size_t nextInBatch_ = 0;
};

}  // namespace velorin
