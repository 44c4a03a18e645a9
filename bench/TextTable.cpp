/*
 * Collects rows and lays them out only in print, because a column's width is known once all its
 * cells are. Titles, rule and rows go through the same line printer and so share widths, gaps and
 * alignment.
 */
#include "bench/TextTable.h"

#include "bench/Utf8.h"

#include <algorithm>
#include <stdexcept>

namespace velorin::bench {

TextTable::TextTable(std::vector<Column> columns) : columns_(std::move(columns)) {}

void TextTable::addRow(std::vector<std::string> cells) {
    if (cells.size() != columns_.size()) throw std::invalid_argument("a table row needs one cell per column");
    rows_.push_back(std::move(cells));
}

void TextTable::print(std::ostream& out) const {
    std::vector<std::size_t> widths;
    // Widths count code points, not bytes: "é" takes two bytes but one place.
    for (const Column& column : columns_) widths.push_back(codePointCount(column.title));
    for (const auto& row : rows_)
        for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], codePointCount(row[i]));

    const auto printLine = [&](const std::vector<std::string>& cells) {
        std::string line;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // Cannot go below zero, as each width is the maximum over these same cells.
            const std::string padding(widths[i] - codePointCount(cells[i]), ' ');
            if (i > 0) line += "  ";
            line += columns_[i].numeric ? padding + cells[i] : cells[i] + padding;
        }
        // Drops trailing padding. For a line of spaces alone the search gives npos, and npos + 1
        // wraps to 0, which erases it all.
        line.erase(line.find_last_not_of(' ') + 1);
        out << line << '\n';
    };

    std::vector<std::string> titles;
    for (const Column& column : columns_) titles.push_back(column.title);
    printLine(titles);
    std::vector<std::string> rule;
    rule.reserve(widths.size());
    for (std::size_t width : widths) rule.emplace_back(width, '-');
    printLine(rule);
    for (const auto& row : rows_) printLine(row);
}

}  // namespace velorin::bench
