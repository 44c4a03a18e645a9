/*
 * Runs mdb-export and mdb-tables as child processes and gives back their standard output as one
 * string per line. A non-zero exit status becomes a std::runtime_error that carries the tool's
 * standard error, so an empty result means that the tool succeeded and printed nothing.
 */
#include "tests/tools/MdbtoolsOutput.h"

#include "tests/support/RunProcess.h"

#include <stdexcept>

namespace velorin::testing {

namespace {

// The newline ends a line rather than separating two: "a\nb\n" gives "a" and "b" with no empty
// third element, while an empty line in the middle is kept.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string::npos) {
            result.push_back(text.substr(at));
            break;
        }
        result.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return result;
}

}  // namespace

std::vector<std::string> exportRows(const std::filesystem::path& database, const std::string& table) {
    const ProcessResult result =
        runProcess({"mdb-export", "-H", "-e", "-Q", "-d", "\t", "-0", "\\N", database.string(), table});
    if (result.status != 0) throw std::runtime_error("mdb-export failed: " + result.err);
    return lines(result.out);
}

std::vector<std::string> listTables(const std::filesystem::path& database, bool system) {
    std::vector<std::string> command{"mdb-tables", "-1"};
    if (system) command.push_back("-S");
    command.push_back(database.string());
    const ProcessResult result = runProcess(command);
    if (result.status != 0) throw std::runtime_error("mdb-tables failed: " + result.err);
    return lines(result.out);
}

}  // namespace velorin::testing
