#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace velorin::testing {

// The rows of a table as mdb-export gives them: one line per row, fields separated by TAB, NULL
// as \N, and TAB, newline, carriage return and backslash escaped as in the description format.
// mdbtools shows an empty text as NULL.
std::vector<std::string> exportRows(const std::filesystem::path& database, const std::string& table);

// The user tables that mdb-tables lists (with `system`, also the system tables).
std::vector<std::string> listTables(const std::filesystem::path& database, bool system = false);

}  // namespace velorin::testing
