#include "tools/export/DictionaryEntries.h"

namespace velorin {

DictionaryEntries::DictionaryEntries(const DictionaryDirection& direction, const DictionaryStore& store)
    : direction_(direction), lookup_(direction_, store, view_)
{
    view_.connect(lookup_);
    view_.changeFindText("%");
    seen_.reserve(view_.words().size());
}

const DictionaryEntry* DictionaryEntries::next()
{
    // The clicks below change only the meaning list and the boxes, so the word list, and the
    // views of its items in seen_, stay as the find text left them.
    const std::vector<std::string>& words = view_.words();
    while (nextWord_ < words.size() && !seen_.insert(words[nextWord_]).second)
        ++nextWord_;
    if (nextWord_ == words.size())
        return nullptr;

    // The click on the headword selects its first meaning, as in the window; the others are
    // clicked one by one.
    view_.selectWord(nextWord_);
    entry_.headword = words[nextWord_++];
    entry_.meanings.clear();
    for (std::size_t index = 0; index < view_.meanings().size(); ++index) {
        if (index > 0)
            view_.selectMeaning(index);
        entry_.meanings.push_back({view_.meanings()[index], view_.meaning(), view_.sample()});
    }
    return &entry_;
}

}  // namespace velorin
