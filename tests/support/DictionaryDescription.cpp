/*
 * Writes the tables of each dictionary direction as description text: the headwords table first,
 * then the meanings table, each with its column lines and a rows block of tab-separated fields.
 * Fields are copied as they stand, so a caller must already have escaped tabs and nulls in them.
 */
#include "tests/support/DictionaryDescription.h"

namespace velorin::testing {

std::vector<HeadwordRow> numberedHeadwords(const std::vector<std::string>& words) {
    std::vector<HeadwordRow> rows;
    rows.reserve(words.size());
    // The row is built before it is pushed, so rows.size() + 1 gives "1" for the first word and
    // "3" for the third.
    for (const std::string& word : words) rows.push_back({std::to_string(rows.size() + 1), word});
    return rows;
}

std::string dictionaryDescription(const std::vector<DirectionTables>& directions) {
    std::string text;
    for (const DirectionTables& tables : directions) {
        text += "table " + std::string(tables.direction.headwordTable) + "\n";
        text += "column wordID " + tables.headwordIdType + "\ncolumn word text\nrows\n";
        for (const HeadwordRow& row : tables.headwords) text += row.wordId + "\t" + row.word + "\n";
        text += "\\.\n";

        text += "table " + std::string(tables.direction.meaningsTable) + "\n";
        text += "column wordID " + tables.meaningIdType + "\ncolumn meaning text\ncolumn sampleStatement memo\nrows\n";
        for (const MeaningRow& row : tables.meanings)
            text += row.wordId + "\t" + row.meaning + "\t" + row.sampleStatement + "\n";
        text += "\\.\n";
    }
    return text;
}

}  // namespace velorin::testing
