#pragma once

#include "lookup/LookupView.h"
#include "lookup/TextList.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velorin {

class WordLookup;

// What desktop search reads of a dictionary window: the word list, the headword box and the first
// item of the meaning list, filled by the window's own lookup. The word list is kept as the
// window keeps it; the meaning list only as far as its first item.
class ResultView : public LookupView {
public:
    // The lookup whose handling the events run; made once both exist, as they refer to each other.
    void connect(WordLookup& lookup) { lookup_ = &lookup; }

    // As typing the text into the find box: runs the lookup's find handling.
    void type(std::string text);
    // As a click on item `position` of the word list, which must hold it.
    void select(std::size_t position);

    const TextList& words() const { return words_; }
    const std::string& headword() const { return headword_; }
    // The meaning list's first item ("1. keye"); empty when the headword has no meaning.
    const std::string& firstMeaning() const { return firstMeaning_; }

    std::string findText() const override { return findText_; }

    void clearWords() override;
    void appendWords(std::span<const std::string_view> words) override { words_.append(words); }
    std::string selectedWord() const override;
    std::size_t sameWordsBeforeSelected() const override;
    void selectFirstWord() override { select(0); }

    void clearMeanings() override;
    void appendMeaning(std::string_view item) override;
    std::string selectedMeaning() const override;
    void selectFirstMeaning() override;

    void setHeadword(std::string_view text) override { headword_ = text; }
    void setMeaning(std::string_view) override {}
    void setSample(std::string_view) override {}

private:
    WordLookup* lookup_ = nullptr;
    std::string findText_;
    TextList words_;
    std::optional<std::size_t> selectedWord_;
    std::string headword_;
    std::size_t meanings_ = 0;
    bool meaningSelected_ = false;
    std::string firstMeaning_;
};

}  // namespace velorin
