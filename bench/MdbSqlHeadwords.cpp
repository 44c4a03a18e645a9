/*
 * Runs a LIKE query through one libmdbsql handle, held from construction to destruction. Each
 * listHeadwords call builds the SQL text, runs it, copies the rows and resets the handle for the
 * next query.
 */
#include "bench/MdbSqlHeadwords.h"

// clang-format off
#include <glib.h>
#include <mdbsql.h>
// clang-format on

#include <stdexcept>

namespace velorin::bench {

MdbSqlHeadwords::MdbSqlHeadwords(const std::filesystem::path& file) : sql_(mdb_sql_init()) {
    std::string name = file.string();
    if (mdb_sql_open(sql_, name.data()) == nullptr) {
        // The destructor does not run when the constructor throws, so the handle is released here.
        mdb_sql_exit(sql_);
        throw std::runtime_error("libmdbsql cannot open " + name);
    }
}

MdbSqlHeadwords::~MdbSqlHeadwords() { mdb_sql_exit(sql_); }

bool MdbSqlHeadwords::canExpress(std::string_view pattern) { return pattern.find('\'') == std::string_view::npos; }

std::vector<std::string> MdbSqlHeadwords::listHeadwords(std::string_view table, std::string_view pattern) {
    if (!canExpress(pattern)) throw std::invalid_argument("libmdbsql cannot take this pattern as a literal");
    const std::string query =
        "SELECT word FROM " + std::string(table) + " WHERE word LIKE '" + std::string(pattern) + "'";
    mdb_sql_run_query(sql_, query.c_str());
    if (mdb_sql_has_error(sql_)) {
        // Copied before the reset, as the message belongs to the handle.
        const std::string error = mdb_sql_last_error(sql_);
        mdb_sql_reset(sql_);
        throw std::runtime_error("libmdbsql: " + error + " in: " + query);
    }
    // Running the query has bound every selected column to a buffer of its own.
    std::vector<std::string> words;
    while (mdb_sql_fetch_row(sql_, sql_->cur_table))
        words.emplace_back(static_cast<const char*>(g_ptr_array_index(sql_->bound_values, 0)));
    mdb_sql_reset(sql_);
    return words;
}

}  // namespace velorin::bench
