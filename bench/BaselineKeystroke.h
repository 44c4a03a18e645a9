#pragma once

#include "bench/FindTexts.h"
#include "store/DictionaryDirection.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace velorin::bench {

// The queries that one change of the find text runs, in the lookup's order, on a baseline
// engine: the headwords for the find text's pattern, then for the first one that the word list
// would show its wordID, that headword's meanings, and the first meaning's sample sentence.
// Walking the headwords and skipping marked ones is part of the work, as in the window.
template <class Engine>
void runBaselineKeystroke(Engine& engine, const DictionaryDirection& direction, std::string_view findText) {
    const std::string pattern = headwordPattern(findText);
    if (pattern.empty()) return;
    const auto headwords = engine.listHeadwords(pattern);
    const auto listed = std::find_if(headwords.begin(), headwords.end(), [&](const std::string& headword) {
        return !headword.empty() && !(direction.hidesMarkedHeadwords && headword.find("(nia)") != std::string::npos);
    });
    if (listed == headwords.end()) return;
    const auto wordId = engine.findHeadwordId(*listed);
    if (!wordId) return;
    const auto meanings = engine.listMeanings(*wordId);
    if (meanings.empty()) return;
    engine.findSampleStatement(*wordId, meanings.front());
}

}  // namespace velorin::bench
