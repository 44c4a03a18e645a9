#include "bench/SqliteDictionary.h"

#include "bench/BareMdbReader.h"
#include "store/Blanks.h"

#include <sqlite3.h>

#include <charconv>
#include <stdexcept>

namespace velorin::bench {
namespace {

// The whole text must be the number: "12a" stops at the "a", short of the end, and throws, as do
// an empty text and a value beyond 64 bits.
std::int64_t parseWordId(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw std::runtime_error("wordID is not a number: " + std::string(text));
    return value;
}

// Copies the text, because SQLite's pointer holds only until the statement steps again or is
// reset. The byte count is asked after the text, so it counts the UTF-8 form just fetched. NULL
// becomes an empty string.
std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text == nullptr ? std::string()
                           : std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// SQLITE_STATIC makes SQLite keep the pointer instead of a copy, so the text must outlive the
// steps that use it. A reset does not clear a binding; the callers therefore bind anew before each
// run.
void bindText(sqlite3_stmt* statement, int parameter, std::string_view text) {
    sqlite3_bind_text(statement, parameter, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

// Steps a statement through all its rows, calling `onRow` for each, and resets it.
template <class OnRow>
void forEachResultRow(sqlite3_stmt* statement, OnRow&& onRow) {
    int status = SQLITE_OK;
    while ((status = sqlite3_step(statement)) == SQLITE_ROW) onRow();
    // Resets before the check, so that a failed statement can run again too. The reset reports the
    // same failure once more, so the message read afterwards still belongs to it.
    sqlite3_reset(statement);
    if (status != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(sqlite3_db_handle(statement)));
}

}  // namespace

void SqliteDictionary::StatementDeleter::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SqliteDictionary::SqliteDictionary(const DictionaryDirection& direction, BareMdbReader& source, SqliteSetup setup) {
    // Each benchmark uses its connection from one thread, so a tuned one needs no mutexes.
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | (setup == SqliteSetup::Tuned ? SQLITE_OPEN_NOMUTEX : 0);
    // A failed open can still leave a handle to close, and the destructor does not run for an
    // object whose constructor throws.
    if (sqlite3_open_v2(":memory:", &database_, flags, nullptr) != SQLITE_OK) {
        sqlite3_close(database_);
        throw std::runtime_error("SQLite cannot open an in-memory database");
    }
    try {
        // Set before load, so that the headword query is prepared with the case-sensitive LIKE. A
        // negative cache_size counts KiB: 1,048,576 KiB are 1 GiB.
        if (setup == SqliteSetup::Tuned) {
            execute("PRAGMA case_sensitive_like=ON");
            // An in-memory database lives in its page cache; a cache limit of 1 GiB keeps SQLite
            // from ever counting it as over its limit.
            execute("PRAGMA cache_size=-1048576");
        }
        load(direction, source);
    } catch (...) {
        sqlite3_close(database_);
        throw;
    }
}

// Finalizes the statements by hand, since sqlite3_close refuses while any is left, and the
// members' own destructors would run only after this body.
SqliteDictionary::~SqliteDictionary() {
    headwords_.reset();
    headwordId_.reset();
    meanings_.reset();
    sampleStatement_.reset();
    sqlite3_close(database_);
}

void SqliteDictionary::execute(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(database_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        // Copied first, because the message is SQLite's memory and is freed before the throw.
        const std::string error = message == nullptr ? "unknown error" : message;
        sqlite3_free(message);
        throw std::runtime_error("SQLite: " + error + " in: " + sql);
    }
}

// On failure SQLite leaves the statement null, so there is nothing to finalize before throwing.
SqliteDictionary::Statement SqliteDictionary::prepare(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(database_) + " in: " + sql);
    return Statement(statement);
}

void SqliteDictionary::load(const DictionaryDirection& direction, BareMdbReader& source) {
    const std::string headwordTable(direction.headwordTable);
    const std::string meaningsTable(direction.meaningsTable);
    execute("CREATE TABLE " + headwordTable + " (wordID INTEGER, word TEXT)");
    execute("CREATE TABLE " + meaningsTable + " (wordID INTEGER, meaning TEXT, sampleStatement TEXT)");

    execute("BEGIN");
    {
        Statement insert = prepare("INSERT INTO " + headwordTable + " VALUES (?1, ?2)");
        source.forEachRow(direction.headwordTable, {"wordID", "word"}, [&](std::span<const std::string_view> row) {
            sqlite3_bind_int64(insert.get(), 1, parseWordId(row[0]));
            bindText(insert.get(), 2, row[1]);
            forEachResultRow(insert.get(), [] {});
        });
    }
    {
        Statement insert = prepare("INSERT INTO " + meaningsTable + " VALUES (?1, ?2, ?3)");
        source.forEachRow(direction.meaningsTable, {"wordID", "meaning", "sampleStatement"},
                          [&](std::span<const std::string_view> row) {
                              sqlite3_bind_int64(insert.get(), 1, parseWordId(row[0]));
                              bindText(insert.get(), 2, row[1]);
                              bindText(insert.get(), 3, row[2]);
                              forEachResultRow(insert.get(), [] {});
                          });
    }
    execute("COMMIT");

    execute("CREATE INDEX " + headwordTable + "_word ON " + headwordTable + " (word)");
    execute("CREATE INDEX " + meaningsTable + "_wordID ON " + meaningsTable + " (wordID)");
    execute("CREATE INDEX " + meaningsTable + "_meaning ON " + meaningsTable + " (meaning)");
    execute("ANALYZE");

    headwordQuery_ = "SELECT word FROM " + headwordTable + " WHERE word LIKE ?1 ORDER BY word";
    headwords_ = prepare(headwordQuery_);
    headwordId_ = prepare("SELECT wordID FROM " + headwordTable + " WHERE word = ?1");
    meanings_ = prepare("SELECT meaning FROM " + meaningsTable + " WHERE wordID = ?1");
    ownSampleStatement_ =
        prepare("SELECT sampleStatement FROM " + meaningsTable + " WHERE wordID = ?1 AND meaning = ?2");
    sampleStatement_ = prepare("SELECT sampleStatement FROM " + meaningsTable + " WHERE meaning = ?1");
}

std::vector<std::string> SqliteDictionary::listHeadwords(std::string_view pattern) {
    std::vector<std::string> words;
    bindText(headwords_.get(), 1, pattern);
    forEachResultRow(headwords_.get(), [&] { words.push_back(columnText(headwords_.get(), 0)); });
    return words;
}

std::vector<std::string> SqliteDictionary::headwordQueryPlan(std::string_view pattern) {
    // The plan of a LIKE with a bound pattern depends on the pattern, so it is asked with one.
    const Statement explain = prepare("EXPLAIN QUERY PLAN " + headwordQuery_);
    bindText(explain.get(), 1, pattern);
    std::vector<std::string> steps;
    // Column 3 is the readable detail of a plan step; the columns before it are numbers.
    forEachResultRow(explain.get(), [&] { steps.push_back(columnText(explain.get(), 3)); });
    return steps;
}

// An exact match, unlike the LIKE of listHeadwords. Only the first row is read, and the reset ends
// the query even if more would follow; no row gives nullopt.
std::optional<std::int64_t> SqliteDictionary::findHeadwordId(std::string_view headword) {
    bindText(headwordId_.get(), 1, headword);
    std::optional<std::int64_t> id;
    if (sqlite3_step(headwordId_.get()) == SQLITE_ROW) id = sqlite3_column_int64(headwordId_.get(), 0);
    sqlite3_reset(headwordId_.get());
    return id;
}

std::vector<std::string> SqliteDictionary::listMeanings(std::int64_t wordId) {
    std::vector<std::string> meanings;
    sqlite3_bind_int64(meanings_.get(), 1, wordId);
    forEachResultRow(meanings_.get(), [&] { meanings.push_back(columnText(meanings_.get(), 0)); });
    return meanings;
}

std::optional<std::string> SqliteDictionary::findSampleStatement(std::int64_t wordId, std::string_view meaning) {
    // The headword's own row, then, when its sentence is blank, the first row with the meaning.
    sqlite3_bind_int64(ownSampleStatement_.get(), 1, wordId);
    bindText(ownSampleStatement_.get(), 2, meaning);
    std::optional<std::string> sample;
    if (sqlite3_step(ownSampleStatement_.get()) == SQLITE_ROW) sample = columnText(ownSampleStatement_.get(), 0);
    sqlite3_reset(ownSampleStatement_.get());
    if (sample && !trimBlanks(*sample).empty()) return sample;
    bindText(sampleStatement_.get(), 1, meaning);
    sample.reset();
    if (sqlite3_step(sampleStatement_.get()) == SQLITE_ROW) sample = columnText(sampleStatement_.get(), 0);
    sqlite3_reset(sampleStatement_.get());
    return sample;
}

}  // namespace velorin::bench
