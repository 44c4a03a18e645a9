#pragma once

#include "store/DictionaryDirection.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace velorin::bench {

class BareMdbReader;

// How the SQLite baseline is set up.
enum class SqliteSetup {
    // As a user who knows databases sets it up: SQLite's default LIKE (case-insensitive for
    // ASCII only), which the plain index on `word` serves for the order but not for the match,
    // so every headword query walks the whole index.
    AsItComes,
    // As an expert tunes it: `PRAGMA case_sensitive_like=ON`, so that `LIKE 'ab%'` becomes a
    // range of the index on `word` (and matches case-sensitively, doing less than Velorin's
    // LIKE), a connection without SQLite's mutexes, and a page cache that holds the database.
    Tuned,
};

// The baseline: one direction's two tables copied into an in-memory SQLite database with indexes
// on `word`, `wordID` and `meaning`, and the lookup's four queries as prepared statements with
// bound parameters. The headword query is `word LIKE ?1 ORDER BY word`.
class SqliteDictionary {
public:
    SqliteDictionary(const DictionaryDirection& direction, BareMdbReader& source, SqliteSetup setup);
    ~SqliteDictionary();
    SqliteDictionary(const SqliteDictionary&) = delete;
    SqliteDictionary& operator=(const SqliteDictionary&) = delete;

    std::vector<std::string> listHeadwords(std::string_view pattern);
    std::optional<std::int64_t> findHeadwordId(std::string_view headword);
    std::vector<std::string> listMeanings(std::int64_t wordId);
    std::optional<std::string> findSampleStatement(std::int64_t wordId, std::string_view meaning);

    // SQLite's plan for the headword query with the pattern bound, one line per step, as
    // `EXPLAIN QUERY PLAN` gives it (e.g. "SEARCH zazaki_words USING COVERING INDEX ...").
    std::vector<std::string> headwordQueryPlan(std::string_view pattern);

private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    void execute(const std::string& sql);
    Statement prepare(const std::string& sql);
    void load(const DictionaryDirection& direction, BareMdbReader& source);

    sqlite3* database_ = nullptr;
    std::string headwordQuery_;
    Statement headwords_;
    Statement headwordId_;
    Statement meanings_;
    Statement ownSampleStatement_;
    Statement sampleStatement_;
};

}  // namespace velorin::bench
