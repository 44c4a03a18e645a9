#pragma once

#include "search/ResultId.h"
#include "store/DictionaryStore.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace velorin {

// A result as the desktop shows it: the headword as the headword box shows it, and the direction
// with the headword's first meaning, "Zazaki-Tırki: 1. keye".
struct SearchResult {
    ResultId id;
    std::string name;
    std::string description;
};

// Desktop search over the open stores of both directions: for a find text, the headwords that
// the direction's window lists for it, as its find box would, a few of each direction.
class DesktopSearch {
public:
    static constexpr std::size_t resultsPerDirection = 5;

    // One store of each direction, in the order of `directions`.
    explicit DesktopSearch(std::array<const DictionaryStore*, 2> stores) : stores_(stores) {}

    // The first resultsPerDirection distinct headwords of each direction's word list for the
    // find text, Zazaki-Tırki first. A find text holding "%" or "_" finds nothing: in a desktop's
    // search box they are no wildcards, and a wildcard search would show a few arbitrary
    // headwords of thousands.
    std::vector<SearchResult> find(const std::string& findText) const;
    // The result that the id names, when its direction's window lists its headword; nothing
    // otherwise.
    std::optional<SearchResult> describe(const ResultId& id) const;

private:
    const DictionaryStore& storeOf(const DictionaryDirection& direction) const;

    std::array<const DictionaryStore*, 2> stores_;
};

}  // namespace velorin
