// Definitions the writer refuses, and what a refused write leaves behind: nothing.

#include "jet/ColumnTypes.h"
#include "tests/support/TestDatabase.h"
#include "tools/jetwriter/JetWriter.h"

#include <gtest/gtest.h>

#include <string>

namespace velorin::jetwriter {
namespace {

TableDef wordsTable(std::vector<Row> rows) {
    return {"words", {{"id", jet::longType}, {"word", jet::textType, 5}}, std::move(rows), {}};
}

struct RefusedCase {
    const char* name;
    DatabaseDef database;
    std::string message;  // a part of the error
};

void PrintTo(const RefusedCase& test, std::ostream* out) { *out << test.name; }

class RefusedDefinitions : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedDefinitions, FailWithoutLeavingAFile) {
    const auto directory = velorin::testing::makeTemporaryDirectory();
    try {
        writeDatabase(GetParam().database, directory / "out.mdb");
        FAIL() << "no error";
    } catch (const WriteError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
    }
    EXPECT_TRUE(std::filesystem::is_empty(directory));
}

// U+0100 has no compressed form: two bytes a character.
std::string uncompressible(int characters) {
    std::string text;
    for (int i = 0; i < characters; ++i) text += "Ā";
    return text;
}

DatabaseDef withTables(std::vector<TableDef> tables) {
    DatabaseDef database;
    database.tables = std::move(tables);
    return database;
}

DatabaseDef withPassword(std::string password) {
    DatabaseDef database;
    database.password = std::move(password);
    return database;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedDefinitions,
    ::testing::Values(
        RefusedCase{"ValueTooLongLateInTheSecondTable",
                    withTables({wordsTable({{"1", "a"}}),
                                {"more",
                                 {{"id", jet::longType}, {"word", jet::textType, 5}},
                                 {{"1", "a"}, {"2", "b"}, {"3", "toolong"}},
                                 {}}}),
                    "table more, row 3: column word: the text is 7 characters long"},
        RefusedCase{"IntegerOutOfRange", withTables({wordsTable({{"99999999999", "a"}})}), "column id:"},
        RefusedCase{"WrongFieldCount", withTables({wordsTable({{"1"}})}), "the row has 1 fields for 2 columns"},
        RefusedCase{"DuplicateTable", withTables({wordsTable({}), wordsTable({})}), "defined twice"},
        RefusedCase{"ReservedCatalogName", withTables({{"msysobjects", {{"a", jet::longType}}, {}, {}}}), "reserved"},
        RefusedCase{"NoColumns", withTables({{"empty", {}, {}, {}}}), "has no columns"},
        RefusedCase{"TypeTheWriterDoesNotWrite", withTables({{"t", {{"a", jet::oleType}}, {}, {}}}),
                    "column a of table t is of type ole, which the writer does not write"},
        RefusedCase{"CodeOfNoType", withTables({{"t", {{"a", 0x11}}, {}, {}}}), "no column type has the code 17"},
        RefusedCase{"TextLengthOutOfRange", withTables({{"t", {{"a", jet::textType, 256}}, {}, {}}}), "not 1 to 255"},
        RefusedCase{"RowLongerThanAPage",
                    withTables({{"t",
                                 {{"a", jet::textType},
                                  {"b", jet::textType},
                                  {"c", jet::textType},
                                  {"d", jet::textType},
                                  {"e", jet::textType},
                                  {"f", jet::textType},
                                  {"g", jet::textType},
                                  {"h", jet::textType}},
                                 {Row(8, uncompressible(255))},
                                 {}}}),
                    "more than the 4080 that a page holds"},
        RefusedCase{"PasswordTooLong", withPassword(std::string(21, 'p')), "longer than 20"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velorin::jetwriter
