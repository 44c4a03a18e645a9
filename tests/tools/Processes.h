#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace velorin::testing {

struct ProcessResult {
    int exitStatus = -1;  // the exit status, or -1 when the process did not exit normally
    std::string output;   // standard output
    std::string errors;   // standard error
};

// Runs a program (found on PATH when the name has no slash) with the arguments and waits for it.
ProcessResult runProcess(const std::vector<std::string>& command);

// The rows of a table as mdb-export gives them: one line per row, fields separated by TAB, NULL
// as \N, and TAB, newline, carriage return and backslash escaped as in the description format.
// mdbtools shows an empty text as NULL.
std::vector<std::string> exportRows(const std::filesystem::path& database, const std::string& table);

// The user tables that mdb-tables lists (with `system`, also the system tables).
std::vector<std::string> listTables(const std::filesystem::path& database, bool system = false);

std::vector<std::string> lines(const std::string& text);

}  // namespace velorin::testing
