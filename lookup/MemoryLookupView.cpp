#include "lookup/MemoryLookupView.h"

#include "lookup/WordLookup.h"

#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace velorin {

namespace {

template <class Items>
std::size_t checkedIndex(std::size_t index, const Items& items, const char* listName) {
    if (index >= items.size()) {
        const std::string holds =
            items.empty() ? std::string("is empty") : "holds items 0 to " + std::to_string(items.size() - 1);
        throw std::out_of_range("there is no item " + std::to_string(index) + " in the " + listName + " list, which " +
                                holds);
    }
    return index;
}

template <class Items>
std::string itemText(const Items& items, std::optional<std::size_t> selected) {
    return selected ? std::string(items[*selected]) : std::string();
}

}  // namespace

void MemoryLookupView::changeFindText(std::string text) {
    findText_ = std::move(text);
    lookup().findChanged();
}

void MemoryLookupView::selectWord(std::size_t index) {
    selectedWord_ = checkedIndex(index, words_, "word");
    lookup().wordSelected();
}

void MemoryLookupView::selectMeaning(std::size_t index) {
    selectedMeaning_ = checkedIndex(index, meanings_, "meaning");
    lookup().meaningSelected();
}

const std::vector<std::string>& MemoryLookupView::words() const {
    if (!wordStringsCurrent_) {
        words_.copyTo(wordStrings_);
        wordStringsCurrent_ = true;
    }
    return wordStrings_;
}

void MemoryLookupView::clearWords() {
    words_.clear();
    wordStringsCurrent_ = false;
    sameWordsBeforeCurrent_ = false;
    selectedWord_.reset();
}

void MemoryLookupView::appendWords(std::span<const std::string_view> words) {
    words_.append(words);
    wordStringsCurrent_ = false;
    sameWordsBeforeCurrent_ = false;
}

std::string MemoryLookupView::selectedWord() const { return itemText(words_, selectedWord_); }

std::size_t MemoryLookupView::sameWordsBeforeSelected() const {
    if (!selectedWord_ || *selectedWord_ == 0) return 0;
    if (!sameWordsBeforeCurrent_) {
        std::unordered_map<std::string_view, std::uint32_t> seen;
        seen.reserve(words_.size());
        sameWordsBefore_.resize(words_.size());
        for (std::size_t index = 0; index < words_.size(); ++index) sameWordsBefore_[index] = seen[words_[index]]++;
        sameWordsBeforeCurrent_ = true;
    }
    return sameWordsBefore_[*selectedWord_];
}

const std::vector<std::string>& MemoryLookupView::meanings() const {
    if (!meaningStringsCurrent_) {
        meanings_.copyTo(meaningStrings_);
        meaningStringsCurrent_ = true;
    }
    return meaningStrings_;
}

void MemoryLookupView::clearMeanings() {
    meanings_.clear();
    meaningStringsCurrent_ = false;
    selectedMeaning_.reset();
}

void MemoryLookupView::appendMeaning(std::string_view item) {
    meanings_.append(std::span(&item, 1));
    meaningStringsCurrent_ = false;
}

std::string MemoryLookupView::selectedMeaning() const { return itemText(meanings_, selectedMeaning_); }

WordLookup& MemoryLookupView::lookup() const {
    if (lookup_ == nullptr) throw std::logic_error("MemoryLookupView: an event before connect()");
    return *lookup_;
}

}  // namespace velorin
