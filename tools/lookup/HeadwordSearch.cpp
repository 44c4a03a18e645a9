#include "tools/lookup/HeadwordSearch.h"

#include "lookup/DictionaryEntries.h"
#include "lookup/MemoryLookupView.h"
#include "lookup/WordLookup.h"
#include "store/LikePattern.h"

#include <unordered_map>

namespace velorin {

namespace {

// Every headword the window lists, in its order: the list for "%", which matches them all.
std::vector<std::string> everyListedHeadword(const DictionaryStore& store) {
    MemoryLookupView view;
    WordLookup lookup(store, view);
    view.connect(lookup);
    view.changeFindText("%");
    return view.words();
}

}  // namespace

HeadwordSearch::HeadwordSearch(const DictionaryStore& store, MatchRule rule)
    : rule_(rule), words_(everyListedHeadword(store)) {
    std::unordered_map<std::string_view, std::size_t> textNumbers;
    textOfWord_.reserve(words_.size());
    for (const std::string& word : words_)
        textOfWord_.push_back(textNumbers.try_emplace(word, textNumbers.size()).first->second);

    // The entries come one for each item, in the list's order.
    DictionaryEntries entries(store);
    textsOf_.push_back(0);
    while (const DictionaryEntry* entry = entries.next()) {
        for (const EntryMeaning& meaning : entry->meanings) {
            textKeys_.push_back(matchKey(meaning.meaning, rule_));
            if (!meaning.sample.empty()) textKeys_.push_back(matchKey(meaning.sample, rule_));
        }
        textsOf_.push_back(textKeys_.size());
    }
}

std::vector<std::string_view> HeadwordSearch::matching(const std::string& findText) const {
    std::vector<std::string_view> found;
    if (findText.empty()) return found;
    // "%" and "_" in the find text keep their meaning inside the pattern.
    const LikePattern like("%" + findText + "%", rule_);
    // Whether some item of each text holds the find text.
    std::vector<bool> holds(words_.size());
    for (std::size_t index = 0; index < words_.size(); ++index)
        for (std::size_t text = textsOf_[index]; text < textsOf_[index + 1] && !holds[textOfWord_[index]]; ++text)
            holds[textOfWord_[index]] = like.matchesKey(textKeys_[text]);
    for (std::size_t index = 0; index < words_.size(); ++index)
        if (holds[textOfWord_[index]]) found.push_back(words_[index]);
    return found;
}

}  // namespace velorin
