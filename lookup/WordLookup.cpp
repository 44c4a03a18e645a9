#include "lookup/WordLookup.h"

#include "lookup/HeadwordPattern.h"
#include "lookup/MeaningItem.h"
#include "store/Blanks.h"

#include <algorithm>
#include <string>
#include <vector>

namespace velorin {

void WordLookup::findChanged() {
    view_.setHeadword({});
    view_.setMeaning({});
    view_.setSample({});
    view_.clearWords();
    view_.clearMeanings();

    const auto pattern = headwordPattern(view_.findText());
    if (!pattern) return;

    // The store leaves the marked headwords out as it finds the others: a keystroke would
    // otherwise search thousands of texts for the marker.
    std::vector<std::string_view> headwords = store_.direction().hidesMarkedHeadwords
                                                  ? store_.listUnmarkedHeadwords(*pattern, rule_)
                                                  : store_.listHeadwords(*pattern, rule_);
    // A headword without text cannot be told from the others or looked up by its text.
    std::erase_if(headwords, [](std::string_view headword) { return headword.empty(); });
    if (headwords.empty()) return;
    view_.appendWords(headwords);
    view_.selectFirstWord();
}

std::optional<WordId> WordLookup::selectedWordId(const std::string& headword) const {
    // The headword is looked up as listed: trimming it first would miss a stored headword that
    // has blanks at either end. The n-th item with a text is the n-th row with it.
    return store_.findHeadwordId(headword, view_.sameWordsBeforeSelected());
}

void WordLookup::wordSelected() {
    const std::string headword = view_.selectedWord();
    view_.setHeadword(trimBlanks(headword));

    std::vector<std::string_view> meanings;
    if (const auto wordId = selectedWordId(headword)) meanings = store_.listMeanings(*wordId);

    view_.clearMeanings();
    for (std::size_t index = 0; index < meanings.size(); ++index)
        view_.appendMeaning(meaningItem(index + 1, meanings[index]));

    if (meanings.empty()) {
        // A headword without a wordID or without meanings has nothing to show there, and no box
        // may go on showing an earlier headword's meaning.
        view_.setMeaning({});
        view_.setSample({});
        return;
    }
    view_.selectFirstMeaning();
}

void WordLookup::meaningSelected() {
    const std::string item = view_.selectedMeaning();
    const std::string_view meaning = meaningOfItem(item);
    view_.setMeaning(trimBlanks(meaning));

    // The meanings listed are those of the selected headword, which has a wordID therefore.
    const auto wordId = selectedWordId(view_.selectedWord());
    const auto sample = wordId ? store_.findSampleStatement(*wordId, meaning) : std::nullopt;
    view_.setSample(sample ? trimBlanks(*sample) : std::string_view{});
}

}  // namespace velorin
