#pragma once

#include "store/DictionaryDirection.h"

#include <string>
#include <vector>

namespace velorin::testing {

// Rows of one direction's two tables. Fields are in the database description's escaped form:
// "\\N" is NULL, "\\t" a tab.
struct HeadwordRow {
    std::string wordId;
    std::string word;
};

struct MeaningRow {
    std::string wordId;
    std::string meaning;
    std::string sampleStatement;
};

struct DirectionTables {
    DictionaryDirection direction;
    std::vector<HeadwordRow> headwords;
    std::vector<MeaningRow> meanings;
    // The column types of the two tables' wordID, as the description writes them.
    std::string headwordIdType = "long";
    std::string meaningIdType = "long";
};

// Rows for the words, numbered from 1 in their order.
std::vector<HeadwordRow> numberedHeadwords(const std::vector<std::string>& words);

// A description for writeTestDatabase holding the headword and meanings tables of each direction
// given, with the dictionary's column types.
std::string dictionaryDescription(const std::vector<DirectionTables>& directions);

}  // namespace velorin::testing
