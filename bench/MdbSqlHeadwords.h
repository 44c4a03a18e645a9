#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct MdbSQL;

namespace velorin::bench {

// The headword query through mdbtools' own SQL engine (libmdbsql) on the database file:
// `SELECT word FROM table WHERE word LIKE 'pattern'`. The engine has neither bound parameters
// nor ORDER BY, so the pattern goes into the text as a literal and the rows come in file order.
class MdbSqlHeadwords {
public:
    explicit MdbSqlHeadwords(const std::filesystem::path& file);
    ~MdbSqlHeadwords();
    MdbSqlHeadwords(const MdbSqlHeadwords&) = delete;
    MdbSqlHeadwords& operator=(const MdbSqlHeadwords&) = delete;

    // The patterns it can run: a single quote would end the literal.
    static bool canExpress(std::string_view pattern);

    std::vector<std::string> listHeadwords(std::string_view table, std::string_view pattern);

private:
    MdbSQL* sql_;
};

}  // namespace velorin::bench
