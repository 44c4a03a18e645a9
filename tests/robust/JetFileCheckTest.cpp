// The structural check must pass every sound file, whatever its shape: a false alarm would
// refuse a good dictionary. The damaged files it must refuse are in DamagedFileTest.

#include "jet/JetFormat.h"
#include "store/StoreError.h"
#include "store/file/MdbTableReader.h"
#include "store/file/check/JetFileCheck.h"
#include "tests/robust/JetFileMap.h"
#include "tests/support/AccessMadeFiles.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>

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
    bool fitsJet3 = true;  // whether its definitions fit on a 2048-byte page, as the writer needs
};

// A table of `count` columns (long, text, memo in turn) with two rows of `width`-letter texts.
std::string wideTable(int count, int width) {
    std::string text = "table wide\n";
    std::string row;
    for (int c = 0; c < count; ++c) {
        text += "column c" + std::to_string(c) + (c % 3 == 0 ? " long\n" : c % 3 == 1 ? " text 20\n" : " memo\n");
        row += (c ? "\t" : "") + (c % 3 == 0 ? std::to_string(c) : repeated("ş", c % 3 == 1 ? 20 : width));
    }
    return text + "rows\n" + row + "\n" + row + "\n\\.\n";
}

// Test names and failure messages show the case's name rather than its bytes.
void PrintTo(const SoundCase& c, std::ostream* out) { *out << c.name; }

const SoundCase soundCases[] = {
    {"NoTables", [] { return std::string(); }},
    {"EmptyTables",
     [] {
         return std::string(
             "table zazaki_words\ncolumn wordID long\ncolumn word text\n"
             "table Turkish_Meanings\ncolumn wordID long\ncolumn meaning memo\ncolumn sampleStatement memo\n");
     }},
    {"RowsOverManyPages",
     [] {
         return "table zazaki_words\ncolumn wordID long\ncolumn word text\nrows\n" +
                rows(5000, [](int i) { return std::to_string(i) + "\tkelime " + std::to_string(i) + " çğış"; }) +
                "\\.\n";
     }},
    {"MemosInlineSinglePageAndChained",
     [] {
         return "table Turkish_Meanings\ncolumn wordID long\ncolumn meaning memo\ncolumn sampleStatement memo\nrows\n"
                "1\tkısa\t\\N\n2\t\t" +
                repeated("ş", 1500) + "\n3\t" + repeated("Ağaç êî ", 3000) + "\t" + repeated("x", 20000) + "\n\\.\n";
     }},
    {"NullsEverywhere",
     [] {
         return "table t\ncolumn a byte\ncolumn b integer\ncolumn c long\ncolumn d text 10\ncolumn e memo\nrows\n" +
                rows(300, [](int) { return std::string("\\N\t\\N\t\\N\t\\N\t\\N"); }) + "\\.\n";
     }},
    {"ManyColumns", [] { return wideTable(120, 1); }, false},
    // Rows of over 1000 bytes and 50 variable-length fields: Jet 3 rows need their jump tables.
    {"SeventyColumns", [] { return wideTable(75, 30); }},
    {"ManyTables",
     [] {
         std::string text;
         for (int t = 0; t < 60; ++t)
             text += "table t" + std::to_string(t) + "\ncolumn wordID long\ncolumn word text\nrows\n1\tbir\n\\.\n";
         return text;
     }},
    {"WithPassword",
     [] {
         return std::string(
             "password Gizli123\ntable zazaki_words\ncolumn wordID long\ncolumn word text\nrows\n1\tsere\n\\.\n");
     }},
};

// The writer's formats, as the lines that begin a description: Jet 4, Jet 4 encoded, Jet 3 in the
// Turkish code page (2048-byte pages, one-byte row offsets with jump tables), Jet 3 encoded.
struct WriterFormat {
    const char* name;
    const char* header;
};

const WriterFormat writerFormats[] = {
    {"Jet4", ""}, {"Jet4Encoded", "encoded\n"}, {"Jet3", "jet3 1254\n"}, {"Jet3Encoded", "jet3 1254\nencoded\n"}};

using SoundParameter = std::tuple<SoundCase, WriterFormat>;

class SoundFileCheckTest : public ::testing::TestWithParam<SoundParameter> {};

TEST_P(SoundFileCheckTest, FindsNoDamage) {
    const auto& [c, format] = GetParam();
    if (!c.fitsJet3 && std::string_view(format.header).find("jet3") != std::string_view::npos)
        GTEST_SKIP() << "the writer cannot put this table's definition on one 2048-byte page";
    std::string description = c.description();
    // A password line must come first.
    const std::size_t afterPassword = description.starts_with("password") ? description.find('\n') + 1 : 0;
    description.insert(afterPassword, format.header);
    EXPECT_EQ(findJetFileDamage(testing::writeTestDatabase(description)), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(WriterFiles, SoundFileCheckTest,
                         ::testing::Combine(::testing::ValuesIn(soundCases), ::testing::ValuesIn(writerFormats)),
                         [](const ::testing::TestParamInfo<SoundParameter>& info) {
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

TEST(JetFileCheckTest, FindsNoDamageInTheSampleDictionary) {
    const std::string description =
        testing::readBytes(std::string(VELORIN_SOURCE_DIR) + "/resources/dictionary/Zozizaro.tables");
    EXPECT_EQ(findJetFileDamage(testing::writeTestDatabase(description)), std::nullopt);
}

// Files made by Access itself, Jet 3 (2048-byte pages) and Jet 4: the catalog and every table it
// names pass, which is more than the store checks of them: every definition, with deleted
// columns, fixed-length texts and binaries, long numbers kept as variable-length fields among
// them, holds to the rules of its columns' layout, and every index over a whole number, ascending
// or descending, with null keys, shared prefixes and rows that moved, names each row with its key.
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

// libmdb reads the pages the check read, as the check read them, and nothing else: the header
// and the catalog from the start, a table's definition and maps once they are checked; any other
// page reads as zeros, and the file itself may change or go meanwhile.
TEST(JetFileCheckTest, GivesLibmdbThePagesItReadAsItReadThem) {
    const auto file = testing::writeTestDatabase("table t\ncolumn a long\nrows\n1\n\\.\n");
    const std::string sound = testing::readBytes(file);
    const testing::JetFileMap map(file);
    const std::uint32_t definition = map.tableDefinitionPage("t");
    const std::uint32_t dataPage = map.dataPages("t").at(0);
    JetFileCheck check(file);
    check.checkDefinition(definition);
    std::filesystem::remove(file);
    std::filesystem::copy_file(testing::writeTestDatabase("table u\ncolumn b long\n"), file);

    const std::string kept = testing::readBytes(check.libmdbFile());
    ASSERT_EQ(kept.size(), sound.size());
    const auto page = [](const std::string& bytes, std::uint32_t number) {
        return bytes.substr(std::size_t{number} * testing::JetFileMap::pageSize, testing::JetFileMap::pageSize);
    };
    const std::string zeros(testing::JetFileMap::pageSize, '\0');
    for (const std::uint32_t read : {jet::headerPage, jet::catalogPage, definition, map.dataPages("MSysObjects").at(0)})
        EXPECT_EQ(page(kept, read), page(sound, read)) << "page " << read;
    EXPECT_EQ(page(kept, dataPage), zeros);
    for (std::uint32_t number = 0; number < map.pageCount(); ++number)
        EXPECT_TRUE(page(kept, number) == page(sound, number) || page(kept, number) == zeros) << "page " << number;
}

}  // namespace
}  // namespace velorin
