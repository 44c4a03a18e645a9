#include "search/ResultView.h"

#include "lookup/WordLookup.h"

#include <utility>

namespace velorin {

void ResultView::type(std::string text) {
    findText_ = std::move(text);
    lookup_->findChanged();
}

void ResultView::select(std::size_t position) {
    selectedWord_ = position;
    lookup_->wordSelected();
}

void ResultView::clearWords() {
    words_.clear();
    selectedWord_.reset();
}

std::string ResultView::selectedWord() const {
    return selectedWord_ ? std::string(words_[*selectedWord_]) : std::string();
}

std::size_t ResultView::sameWordsBeforeSelected() const {
    if (!selectedWord_) return 0;
    const std::string_view word = words_[*selectedWord_];
    std::size_t same = 0;
    for (std::size_t index = 0; index < *selectedWord_; ++index) same += words_[index] == word;
    return same;
}

void ResultView::clearMeanings() {
    meanings_ = 0;
    meaningSelected_ = false;
    firstMeaning_.clear();
}

void ResultView::appendMeaning(std::string_view item) {
    if (meanings_++ == 0) firstMeaning_ = item;
}

std::string ResultView::selectedMeaning() const { return meaningSelected_ ? firstMeaning_ : std::string(); }

void ResultView::selectFirstMeaning() {
    meaningSelected_ = true;
    lookup_->meaningSelected();
}

}  // namespace velorin
