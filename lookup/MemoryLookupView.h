#pragma once

#include "lookup/LookupView.h"
#include "lookup/TextList.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velorin {

class WordLookup;

// A LookupView that keeps the six display elements in memory, for the command-line tool, the
// tests and the benchmarks. Like a window it forwards its events to the WordLookup it is
// connected to: a change of the find text runs findChanged, selecting an item runs the list's
// handling, nested, before the select returns.
class MemoryLookupView : public LookupView {
public:
    MemoryLookupView() = default;

    // The lookup whose handling the events run. The view and the lookup refer to each other, so
    // the connection is made once both exist. Events before it throw std::logic_error.
    void connect(WordLookup& lookup) { lookup_ = &lookup; }

    // As the user's typing would: sets the find text and runs findChanged.
    void changeFindText(std::string text);
    // As a click on item `index` (0-based) would: selects it and runs the list's handling.
    // An index past the end throws std::out_of_range.
    void selectWord(std::size_t index);
    void selectMeaning(std::size_t index);

    // The word list as strings, made when first asked for after a change: a keystroke refills
    // the list with thousands of headwords that no one may read.
    const std::vector<std::string>& words() const;
    std::optional<std::size_t> selectedWordIndex() const { return selectedWord_; }
    // The meaning list as strings, made when first asked for after a change, as the words.
    const std::vector<std::string>& meanings() const;
    std::optional<std::size_t> selectedMeaningIndex() const { return selectedMeaning_; }
    const std::string& headword() const { return headword_; }
    const std::string& meaning() const { return meaning_; }
    const std::string& sample() const { return sample_; }

    std::string findText() const override { return findText_; }

    void clearWords() override;
    void appendWords(std::span<const std::string_view> words) override;
    std::string selectedWord() const override;
    std::size_t sameWordsBeforeSelected() const override;
    void selectFirstWord() override { selectWord(0); }

    void clearMeanings() override;
    void appendMeaning(std::string_view item) override;
    std::string selectedMeaning() const override;
    void selectFirstMeaning() override { selectMeaning(0); }

    void setHeadword(std::string_view text) override { headword_ = text; }
    void setMeaning(std::string_view text) override { meaning_ = text; }
    void setSample(std::string_view text) override { sample_ = text; }

private:
    WordLookup& lookup() const;

    WordLookup* lookup_ = nullptr;
    std::string findText_;
    TextList words_;
    mutable std::vector<std::string> wordStrings_;
    mutable bool wordStringsCurrent_ = true;
    std::optional<std::size_t> selectedWord_;
    // For each item, how many items before it have its text, counted for the whole list when
    // first asked for an item past the first after a change: clicking through every item of a
    // long list then costs one pass, not one per click.
    mutable std::vector<std::uint32_t> sameWordsBefore_;
    mutable bool sameWordsBeforeCurrent_ = true;
    TextList meanings_;
    mutable std::vector<std::string> meaningStrings_;
    mutable bool meaningStringsCurrent_ = true;
    std::optional<std::size_t> selectedMeaning_;
    std::string headword_;
    std::string meaning_;
    std::string sample_;
};

}  // namespace velorin
