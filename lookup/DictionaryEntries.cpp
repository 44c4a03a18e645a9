#include "lookup/DictionaryEntries.h"

#include <algorithm>
#include <thread>

namespace velorin {

// The lookup of one window, over a view whose word list holds every headword.
class DictionaryEntries::Clicker {
public:
    explicit Clicker(const DictionaryStore& store) : lookup_(store, view_) {
        view_.connect(lookup_);
        view_.changeFindText("%");
    }

    const std::vector<std::string>& words() const { return view_.words(); }

    void click(std::size_t position, DictionaryEntry& entry) { clickEntry(view_, position, entry); }

private:
    MemoryLookupView view_;
    WordLookup lookup_;
};

DictionaryEntries::DictionaryEntries(const DictionaryStore& store, unsigned threads, std::size_t perThread)
    : perThread_(std::max<std::size_t>(perThread, 1)), executor_(std::max(threads, 1U)) {
    // One after the other, so that no two lists are being built at once.
    for (unsigned index = 0; index < std::max(threads, 1U); ++index)
        clickers_.push_back(std::make_unique<Clicker>(store));

    words_ = clickers_.front()->words().size();
}

DictionaryEntries::~DictionaryEntries() = default;

unsigned DictionaryEntries::defaultThreads() { return std::clamp(std::thread::hardware_concurrency(), 1U, 4U); }

const DictionaryEntry* DictionaryEntries::next() {
    if (nextInBatch_ == batch_.size()) {
        if (nextWord_ == words_) return nullptr;
        clickNextBatch();
    }
    return &batch_[nextInBatch_++];
}

void DictionaryEntries::clickNextBatch() {
    const std::size_t count = std::min(words_ - nextWord_, perThread_ * clickers_.size());
    batch_.resize(count);
    const std::size_t tasks = (count + perThread_ - 1) / perThread_;
    // Task t clicks with lookup t alone, so no two threads share a view.
    executor_.run(tasks, [&](std::size_t task) {
        const std::size_t end = std::min(count, (task + 1) * perThread_);
        for (std::size_t index = task * perThread_; index < end; ++index)
            clickers_[task]->click(nextWord_ + index, batch_[index]);
    });
    nextWord_ += count;
    nextInBatch_ = 0;
}

}  // namespace velorin
