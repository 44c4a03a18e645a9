#include "lookup/WordLookup.h"

#include "lookup/Blanks.h"
#include "lookup/HeadwordPattern.h"
#include "lookup/MeaningItem.h"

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

void WordLookup::wordSelected() {
    // The headword is looked up as listed: trimming it first would miss a stored headword that
    // has blanks at either end.
    const std::string headword = view_.selectedWord();
    view_.setHeadword(trimBlanks(headword));

    std::vector<std::string_view> meanings;
    if (const auto wordId = store_.findHeadwordId(headword)) meanings = store_.listMeanings(*wordId);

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

    const auto sample = store_.findSampleStatement(meaning);
    view_.setSample(sample ? trimBlanks(*sample) : std::string_view{});
}

}  // namespace velorin
