#include "search/DesktopSearch.h"

#include "lookup/WordLookup.h"
#include "search/ResultView.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace velorin {

namespace {

// The window's lookup of one direction, typed into once.
class TypedLookup {
public:
    TypedLookup(const DictionaryStore& store, std::string findText) : lookup_(store, view_) {
        view_.connect(lookup_);
        view_.type(std::move(findText));
    }

    const TextList& words() const { return view_.words(); }

    // What the window shows after a click on the word list's item.
    SearchResult click(std::size_t position, const DictionaryDirection& direction) {
        view_.select(position);
        std::string description(direction.label);
        if (!view_.firstMeaning().empty()) description += ": " + view_.firstMeaning();
        return {ResultId{&direction, std::string(view_.words()[position])}, view_.headword(), description};
    }

private:
    ResultView view_;
    WordLookup lookup_;
};

}  // namespace

std::vector<SearchResult> DesktopSearch::find(const std::string& findText) const {
    std::vector<SearchResult> results;
    if (findText.find_first_of("%_") != std::string::npos) return results;
    for (const DictionaryDirection& direction : directions) {
        TypedLookup lookup(storeOf(direction), findText);
        std::vector<std::string_view> taken;
        for (std::size_t position = 0; position < lookup.words().size() && taken.size() < resultsPerDirection;
             ++position) {
            const std::string_view word = lookup.words()[position];
            if (!ResultId::canName(word) || std::ranges::find(taken, word) != taken.end()) continue;
            taken.push_back(word);
            results.push_back(lookup.click(position, direction));
        }
    }
    return results;
}

std::optional<SearchResult> DesktopSearch::describe(const ResultId& id) const {
    TypedLookup lookup(storeOf(*id.direction), id.headword);
    for (std::size_t position = 0; position < lookup.words().size(); ++position)
        if (lookup.words()[position] == id.headword) return lookup.click(position, *id.direction);
    return std::nullopt;
}

const DictionaryStore& DesktopSearch::storeOf(const DictionaryDirection& direction) const {
    for (const DictionaryStore* store : stores_)
        if (store->direction() == direction) return *store;
    throw std::logic_error("desktop search has no store of the direction " + std::string(direction.commandLineName));
}

}  // namespace velorin
