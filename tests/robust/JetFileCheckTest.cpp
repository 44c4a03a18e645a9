// The structural check must pass every sound file, whatever its shape: a false alarm would
// refuse a good dictionary. The damaged files it must refuse are in DamagedFileTest.

#include "store/JetFileCheck.h"
#include "store/MdbTableReader.h"
#include "store/StoreError.h"
#include "tests/support/AccessMadeFiles.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <ostream>
#include <string>

namespace velorin {
namespace {

std::string rows(int count, const std::function<std::string(int)>& row) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += row(i) + "\n";
    return text;
}

std::string repeated(std::string_view part, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += part;
    return text;
}

struct SoundCase {
    const char* name;
    std::function<std::string()> description;
};

// Test names and failure messages show the case's name rather than its bytes.
void PrintTo(const SoundCase& c, std::ostream* out) { *out << c.name; }

const SoundCase soundCases[] = {
    {"NoTables", [] { return std::string(); }},
    {"EmptyTables",
     [] {
         return std::string("table zazaki_words\ncolumn wordID long\ncolumn word text\n"
                            "table Turkish_Meanings\ncolumn wordID long\ncolumn meaning memo\ncolumn sampleStatement memo\n");
     }},
    {"RowsOverManyPages",
     [] {
         return "table zazaki_words\ncolumn wordID long\ncolumn word text\nrows\n" +
                rows(5000, [](int i) { return std::to_string(i) + "\tkelime " + std::to_string(i) + " çğış"; }) + "\\.\n";
     }},
    {"MemosInlineSinglePageAndChained",
     [] {
         return "table Turkish_Meanings\ncolumn wordID long\ncolumn meaning memo\ncolumn sampleStatement memo\nrows\n"
                "1\tkısa\t\\N\n2\t\t" + repeated("ş", 1500) + "\n3\t" + repeated("Ağaç êî ", 3000) + "\t" +
                repeated("x", 20000) + "\n\\.\n";
     }},
    {"NullsEverywhere",
     [] {
         return "table t\ncolumn a byte\ncolumn b integer\ncolumn c long\ncolumn d text 10\ncolumn e memo\nrows\n" +
                rows(300, [](int) { return std::string("\\N\t\\N\t\\N\t\\N\t\\N"); }) + "\\.\n";
     }},
    {"ManyColumns",
     [] {
         std::string text = "table wide\n";
         std::string row;
         for (int c = 0; c < 120; ++c) {
             text += "column c" + std::to_string(c) + (c % 3 == 0 ? " long\n" : c % 3 == 1 ? " text 20\n" : " memo\n");
             row += (c ? "\t" : "") + std::to_string(c);
         }
         return text + "rows\n" + row + "\n" + row + "\n\\.\n";
     }},
    {"ManyTables",
     [] {
         std::string text;
         for (int t = 0; t < 60; ++t) text += "table t" + std::to_string(t) + "\ncolumn wordID long\ncolumn word text\nrows\n1\tbir\n\\.\n";
         return text;
     }},
    {"WithPassword", [] { return std::string("password Gizli123\ntable zazaki_words\ncolumn wordID long\ncolumn word text\nrows\n1\tsere\n\\.\n"); }},
};

class SoundFileCheckTest : public ::testing::TestWithParam<SoundCase> {};

TEST_P(SoundFileCheckTest, FindsNoDamage) {
    const auto file = testing::writeTestDatabase(GetParam().description());
    EXPECT_EQ(findJetFileDamage(file), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(WriterFiles, SoundFileCheckTest, ::testing::ValuesIn(soundCases),
                         [](const ::testing::TestParamInfo<SoundCase>& info) { return std::string(info.param.name); });

TEST(JetFileCheckTest, FindsNoDamageInTheSampleDictionary) {
    std::ifstream in(std::string(VELORIN_SOURCE_DIR) + "/resources/dictionary/Zozizaro.tables");
    ASSERT_TRUE(in.is_open());
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(findJetFileDamage(testing::writeTestDatabase(text.str())), std::nullopt);
}

// Files made by Access itself, Jet 3 (2048-byte pages) and Jet 4: the catalog and every table it
// names pass, which is more than the store checks of them.
TEST(JetFileCheckTest, FindsNoDamageInFilesMadeByAccess) {
    const std::filesystem::path folder = VELORIN_REALWORLD_DIR;
    if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no folder " << folder;
    for (const char* name : testing::accessMadeFiles) EXPECT_EQ(findJetFileDamage(folder / name), std::nullopt) << name;
    EXPECT_EQ(findJetFileDamage(folder / "dictionary-in-access-file.mdb"), std::nullopt);
}

TEST(JetFileCheckTest, RefusesADamagedFileWithTheShownName) {
    const auto file = testing::writeTestDatabase("table t\ncolumn a long\n");
    std::filesystem::resize_file(file, 3 * 4096 + 7);
    ASSERT_NE(findJetFileDamage(file), std::nullopt);
    try {
        MdbTableReader reader(file, "Zozizaro.mdb");
        FAIL() << "a truncated file passed";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.number(), 3343);
        EXPECT_EQ(error.description(), "Unrecognized database format 'Zozizaro.mdb'.");
    }
}

TEST(JetFileCheckTest, CountsAFileThatCannotBeReadAsDamaged) {
    const auto folder = testing::writeTestDatabase("").parent_path();
    EXPECT_NE(findJetFileDamage(folder / "absent.mdb"), std::nullopt);
    EXPECT_NE(findJetFileDamage(folder), std::nullopt);
}

}  // namespace
}  // namespace velorin
