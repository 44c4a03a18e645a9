#include "tools/lookup/LookupSession.h"

namespace velorin {

LookupSession::LookupSession(const DictionaryStore& store, MatchRule rule, std::optional<HeadwordSearch> search)
    : lookup_(store, view_, rule), search_(std::move(search)) {
    view_.connect(lookup_);
}

bool LookupSession::type(const std::string& findText) {
    findText_ = findText;
    if (!search_) {
        view_.changeFindText(findText);
        return !view_.words().empty();
    }
    // An empty find text empties the lists and the boxes without a query, as any change does
    // first; then the search's list takes the place of the window's, and its first item is
    // selected as the window selects it.
    view_.changeFindText({});
    const std::vector<std::string_view> words = search_->matching(findText);
    if (words.empty()) return false;
    view_.appendWords(words);
    view_.selectFirstWord();
    return true;
}

std::vector<DictionaryEntry> LookupSession::entries() {
    std::vector<DictionaryEntry> entries(view_.words().size());
    for (std::size_t position = 0; position < entries.size(); ++position)
        clickEntry(view_, position, entries[position]);
    return entries;
}

}  // namespace velorin
