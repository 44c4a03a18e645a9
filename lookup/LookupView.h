#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace velorin {

// The six display elements of a dictionary window that WordLookup reads and writes.
// Texts are UTF-8.
//
// Selecting the first item of a list must run that list's handling (WordLookup::wordSelected or
// WordLookup::meaningSelected) exactly once, nested, before selectFirst... returns. Clearing and
// appending run no handling. Lists keep their items in the order appended.
class LookupView {
public:
    virtual ~LookupView() = default;

    virtual std::string findText() const = 0;

    virtual void clearWords() = 0;
    // Appends the words to the word list, in their order.
    virtual void appendWords(std::span<const std::string_view> words) = 0;
    virtual std::string selectedWord() const = 0;  // empty when nothing is selected
    // How many items before the selected one have its text, the same bytes: the items of a
    // headword written in several rows tell them apart by it. 0 when nothing is selected.
    virtual std::size_t sameWordsBeforeSelected() const = 0;
    virtual void selectFirstWord() = 0;

    virtual void clearMeanings() = 0;
    virtual void appendMeaning(std::string_view item) = 0;
    virtual std::string selectedMeaning() const = 0;  // empty when nothing is selected
    virtual void selectFirstMeaning() = 0;

    virtual void setHeadword(std::string_view text) = 0;
    virtual void setMeaning(std::string_view text) = 0;
    virtual void setSample(std::string_view text) = 0;

protected:
    LookupView() = default;
    LookupView(const LookupView&) = default;
    LookupView& operator=(const LookupView&) = default;
};

}  // namespace velorin
