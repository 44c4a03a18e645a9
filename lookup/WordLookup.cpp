#include "lookup/WordLookup.h"

#include "lookup/Blanks.h"
#include "lookup/MeaningItem.h"
#include "store/UnicodeText.h"

#include <optional>
#include <string>
#include <vector>

namespace velorin {

namespace {

constexpr std::string_view headwordMarker = "(nia)";

// The LIKE pattern for a find text: a single character must match a headword as a whole, a
// longer text is the beginning of a headword, and an empty text asks for nothing.
std::optional<std::string> headwordPattern(const std::string& findText)
{
    switch (characterCount(findText)) {
    case 0:
        return std::nullopt;
    case 1:
        return findText;
    default:
        return findText + '%';
    }
}

bool isListed(const DictionaryDirection& direction, std::string_view headword)
{
    // A headword without text cannot be told from the others or looked up by its text.
    if (headword.empty())
        return false;
    return !(direction.hidesMarkedHeadwords && headword.find(headwordMarker) != std::string_view::npos);
}

}  // namespace

void WordLookup::findChanged()
{
    view_.setHeadword({});
    view_.setMeaning({});
    view_.setSample({});
    view_.clearWords();
    view_.clearMeanings();

    const auto pattern = headwordPattern(view_.findText());
    if (!pattern)
        return;

    bool listedAny = false;
    for (const std::string_view headword : store_.listHeadwords(direction_, *pattern)) {
        if (isListed(direction_, headword)) {
            view_.appendWord(headword);
            listedAny = true;
        }
    }
    if (listedAny)
        view_.selectFirstWord();
}

void WordLookup::wordSelected()
{
    // The headword is looked up as listed: trimming it first would miss a stored headword that
    // has blanks at either end.
    const std::string headword = view_.selectedWord();
    view_.setHeadword(trimBlanks(headword));

    std::vector<std::string_view> meanings;
    if (const auto wordId = store_.findHeadwordId(direction_, headword))
        meanings = store_.listMeanings(direction_, *wordId);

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

void WordLookup::meaningSelected()
{
    const std::string item = view_.selectedMeaning();
    const std::string_view meaning = meaningOfItem(item);
    view_.setMeaning(trimBlanks(meaning));

    const auto sample = store_.findSampleStatement(direction_, meaning);
    view_.setSample(sample ? trimBlanks(*sample) : std::string_view{});
}

}  // namespace velorin
