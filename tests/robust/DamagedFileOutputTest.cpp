// The Access-made dictionary, damaged where a damage once lost or doubled rows without a word or
// let libmdb write onto the tool's output, looked up through velorin-lookup --json in both
// directions. Each answer is either exactly one error line on stderr and nothing on stdout, or
// exactly the sound file's JSON on stdout and nothing on stderr.

#include "jet/JetFormat.h"
#include "tests/robust/FileDamage.h"
#include "tests/robust/JetFileMap.h"
#include "tests/support/FileBytes.h"
#include "tests/support/RunProcess.h"
#include "tests/support/TestDatabase.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace velorin {
namespace {

using testing::JetFileMap;

const std::filesystem::path accessMadeDictionary =
    std::filesystem::path(VELORIN_REALWORLD_DIR) / "dictionary-in-access-file.mdb";
constexpr std::array directions{"zazaki-turkish", "turkish-zazaki"};

// The one line the tool gives for a file it refuses, naming the file with its path.
std::string refusalOf(const std::filesystem::path& file) {
    return "velorin-lookup: Error 3343: Unrecognized database format '" + file.string() + "'.\n";
}

// Whether the damage leaves a direction's two tables as they were.
enum class Expected { Refused, RefusedInZazakiTurkish, RefusedInTurkishZazaki, ReadsAsSound };

bool refusedIn(Expected expected, std::size_t direction) {
    return expected == Expected::Refused || (expected == Expected::RefusedInZazakiTurkish && direction == 0) ||
           (expected == Expected::RefusedInTurkishZazaki && direction == 1);
}

struct OutputCase {
    std::string name;
    testing::Damage damage;
    Expected expected;
};

// Test names and failure messages show the case's name rather than its bytes.
void PrintTo(const OutputCase& c, std::ostream* out) { *out << c.name; }

std::uint32_t definition(const JetFileMap& map, std::string_view table) { return map.tableDefinitionPage(table); }
std::uint32_t headwordPage(const JetFileMap& map, std::size_t place) { return map.dataPages("zazaki_words").at(place); }

// The catalog's first long value with properties, which every catalog entry of a table carries.
std::uint64_t firstPropertySignature(const JetFileMap& map) {
    const std::vector<std::uint8_t>& bytes = map.bytes();
    for (std::string_view signature : {"KKD", "MR2"}) {
        const std::string stored(signature.data(), signature.size() + 1);
        const auto found = std::search(bytes.begin(), bytes.end(), stored.begin(), stored.end(),
                                       [](std::uint8_t byte, char c) { return byte == static_cast<std::uint8_t>(c); });
        if (found != bytes.end()) return static_cast<std::uint64_t>(found - bytes.begin());
    }
    throw std::runtime_error("no catalog properties");
}

// The four tables as the file holds them (its README), and the direction that reads each.
struct DictionaryTable {
    const char* name;
    std::vector<const char*> fixedColumns;
    std::vector<const char*> variableColumns;
    Expected expected;
};

const DictionaryTable dictionaryTables[] = {
    {"zazaki_words", {"wordID"}, {"word"}, Expected::RefusedInZazakiTurkish},
    {"turkish_words", {"wordID"}, {"word"}, Expected::RefusedInTurkishZazaki},
    {"Turkish_Meanings", {"ID", "wordID"}, {"meaning", "sampleStatement"}, Expected::RefusedInZazakiTurkish},
    {"zazaki_Meanings", {"ID", "wordID"}, {"meaning", "sampleStatement"}, Expected::RefusedInTurkishZazaki},
};

// One byte of a table's definition that leaves it contradicting itself about where its rows keep
// a field: a column's number, its fixed-length flag, the place of a variable-length column (0 to
// 256, 1 to 257) or the offset of a fixed-length one, or the table's count of variable-length
// columns. Among them are the damages found to give wrong answers without a word: the place of
// Turkish_Meanings' sampleStatement (byte 41 * 4096 + 182 set to 1: no sample), the offset of its
// wordID (byte 41 * 4096 + 145 set to 0x24: no meanings) and the count of zazaki_words (byte
// 33 * 4096 + 43 set to 0: no headword found).
std::vector<OutputCase> definitionCases() {
    using testing::flipBit;
    using testing::put16;
    constexpr jet::ColumnEntryOffsets column = jet::jet4Format.column;
    std::vector<OutputCase> cases;
    for (const DictionaryTable& table : dictionaryTables) {
        const std::string name = table.name;
        const auto entry = [name](const char* columnName, std::size_t field) {
            return [=](const JetFileMap& m) { return m.columnEntry(name, columnName) + field; };
        };
        const auto count = [name](const JetFileMap& m) {
            return JetFileMap::pageOffset(definition(m, name)) + jet::jet4Format.table.variableColumns;
        };
        cases.push_back(
            {name + "VariableColumnCountZero", put16(count, [](const JetFileMap&) { return 0; }), table.expected});
        cases.push_back({name + "VariableColumnCountOneMore",
                         put16(count, [count](const JetFileMap& m) { return m.read16(count(m)) + 1; }),
                         table.expected});
        for (const char* fixed : table.fixedColumns) {
            cases.push_back({name + fixed + "FixedOffsetMoved",
                             put16(entry(fixed, column.fixedOffset), [](const JetFileMap&) { return 0x24; }),
                             table.expected});
        }
        for (const char* variable : table.variableColumns) {
            const auto place = entry(variable, column.varIndex);
            cases.push_back({name + variable + "VariablePlacePastTheCount",
                             put16(place, [place](const JetFileMap& m) { return m.read16(place(m)) + 0x100; }),
                             table.expected});
        }
        for (const std::vector<const char*>* columns : {&table.fixedColumns, &table.variableColumns}) {
            for (const char* c : *columns) {
                cases.push_back({name + c + "NumberChanged", flipBit(entry(c, column.number), 0), table.expected});
                cases.push_back({name + c + "FixedFlagFlipped", flipBit(entry(c, column.flags), 0), table.expected});
            }
        }
    }
    return cases;
}

// Two pages of turkish_words, one after the other in its list, that hold as many rows: a copy of
// the first over the second leaves the table's count of rows as it was.
std::pair<std::uint32_t, std::uint32_t> turkishHeadwordPagesOfAsManyRows(const JetFileMap& map) {
    const std::vector<std::uint32_t> pages = map.dataPages("turkish_words");
    const auto rows = [&](std::uint32_t page) {
        return map.read16(JetFileMap::pageOffset(page) + jet::jet4Format.rowCountOffset);
    };
    for (std::size_t i = 0; i + 1 < pages.size(); ++i) {
        if (rows(pages[i]) == rows(pages[i + 1])) return {pages[i], pages[i + 1]};
    }
    throw std::runtime_error("no two pages of turkish_words of as many rows");
}

const std::vector<OutputCase>& outputCases() {
    using testing::copyPage;
    using testing::flipBit;
    using testing::pointMemoAt;
    static const std::vector<OutputCase> cases = [] {
        std::vector<OutputCase> all{
            {"HeadwordPageOwnerFlipped",
             flipBit([](const JetFileMap& m) { return JetFileMap::pageOffset(headwordPage(m, 1)) + 4; }, 0),
             Expected::RefusedInZazakiTurkish},
            {"HeadwordPageTypeFlipped",
             flipBit([](const JetFileMap& m) { return JetFileMap::pageOffset(headwordPage(m, 1)); }, 1),
             Expected::RefusedInZazakiTurkish},
            {"HeadwordPageWrittenOverTheNext",
             copyPage([](const JetFileMap& m) { return headwordPage(m, 1); },
                      [](const JetFileMap& m) { return headwordPage(m, 2); }),
             Expected::RefusedInZazakiTurkish},
            {"UsageMapPointerFlipped",
             flipBit([](const JetFileMap& m) { return JetFileMap::pageOffset(definition(m, "zazaki_words")) + 55; }, 0),
             Expected::RefusedInZazakiTurkish},
            {"MeaningsPageOwnerFlipped",
             flipBit(
                 [](const JetFileMap& m) { return JetFileMap::pageOffset(m.dataPages("Turkish_Meanings").at(3)) + 5; },
                 2),
             Expected::RefusedInZazakiTurkish},
            {"CatalogPageOwnerFlipped",
             flipBit([](const JetFileMap& m) { return JetFileMap::pageOffset(m.dataPages("MSysObjects").at(0)) + 4; },
                     3),
             Expected::Refused},
            {"PropertiesSignatureChanged", flipBit(firstPropertySignature, 0), Expected::Refused},
            // Both long value pages hold catalog properties; a copy of one over the other leaves
            // properties of a known kind that the store does not use.
            {"LongValuePageWrittenOverTheOther",
             copyPage([](const JetFileMap& m) { return m.longValuePages().at(0); },
                      [](const JetFileMap& m) { return m.longValuePages().at(1); }),
             Expected::ReadsAsSound},
            {"LongValuePageWrittenOverTheNextPage",
             copyPage([](const JetFileMap& m) { return m.longValuePages().at(0); },
                      [](const JetFileMap& m) { return m.longValuePages().at(0) + 1; }),
             Expected::ReadsAsSound},
            {"SampleMemoPointsAtPage1",
             pointMemoAt("\xd6rnek c\xfcmle 857 0.", [](const JetFileMap&) { return 1u << 8; }),
             Expected::RefusedInZazakiTurkish},
            {"SampleMemoPointsPastTheEnd",
             pointMemoAt("\xd6rnek c\xfcmle 857 0.",
                         [](const JetFileMap& m) { return static_cast<std::uint32_t>(m.pageCount() + 1) << 8; }),
             Expected::RefusedInZazakiTurkish},
            // Pages 112 and 113 in the file: headwords lost and others listed twice, but for the
            // table's index, whose entries name each row with its own key.
            {"TurkishHeadwordPageWrittenOverTheNextOfAsManyRows",
             copyPage([](const JetFileMap& m) { return turkishHeadwordPagesOfAsManyRows(m).first; },
                      [](const JetFileMap& m) { return turkishHeadwordPagesOfAsManyRows(m).second; }),
             Expected::RefusedInTurkishZazaki},
        };
        for (OutputCase& c : definitionCases()) all.push_back(std::move(c));
        return all;
    }();
    return cases;
}

testing::ProcessResult lookUp(const std::filesystem::path& folder, std::size_t direction,
                              const std::vector<testing::EnvironmentChange>& changes = {}) {
    return testing::runProcess(VELORIN_LOOKUP_TOOL, {"--json", directions[direction], "ab"}, folder, folder / "config",
                               changes);
}

// A folder with the bytes as its Zozizaro.mdb.
std::filesystem::path folderWith(const std::vector<std::uint8_t>& bytes) {
    std::filesystem::path folder = testing::writeTestDatabase("").parent_path() / "lookup";
    std::filesystem::create_directories(folder / "config");
    testing::writeBytes(folder / "Zozizaro.mdb", bytes);
    return folder;
}

class DamagedFileOutputTest : public ::testing::TestWithParam<OutputCase> {
protected:
    static void SetUpTestSuite() {
        if (!std::filesystem::is_regular_file(accessMadeDictionary)) return;
        map_ = new JetFileMap(accessMadeDictionary);
        const std::filesystem::path sound = folderWith(map_->bytes());
        for (std::size_t d = 0; d < directions.size(); ++d) sound_[d] = lookUp(sound, d).out;
    }
    static void TearDownTestSuite() {
        delete map_;
        map_ = nullptr;
    }
    void SetUp() override {
        if (!map_) GTEST_SKIP() << "no file " << accessMadeDictionary;
    }

    static JetFileMap* map_;
    static std::array<std::string, 2> sound_;
};

JetFileMap* DamagedFileOutputTest::map_ = nullptr;
std::array<std::string, 2> DamagedFileOutputTest::sound_;

TEST_P(DamagedFileOutputTest, GivesOneErrorLineOrTheSoundAnswer) {
    testing::Bytes bytes = map_->bytes();
    GetParam().damage(bytes, *map_);
    ASSERT_NE(bytes, map_->bytes());
    const std::filesystem::path folder = folderWith(map_->stored(bytes));
    for (std::size_t d = 0; d < directions.size(); ++d) {
        SCOPED_TRACE(directions[d]);
        const testing::ProcessResult result = lookUp(folder, d);
        if (refusedIn(GetParam().expected, d)) {
            EXPECT_EQ(result.status, 2);
            EXPECT_EQ(result.out, "");
            EXPECT_EQ(result.err, refusalOf(folder / "Zozizaro.mdb"));
        } else {
            EXPECT_EQ(result.status, 0) << result.err;
            EXPECT_EQ(result.out, sound_[d]);
            EXPECT_EQ(result.err, "");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedFileOutputTest, ::testing::ValuesIn(outputCases()),
                         [](const ::testing::TestParamInfo<OutputCase>& info) { return std::string(info.param.name); });

// The sound answer is one JSON document on one line and nothing else, whatever libmdb's debugging
// options in the environment ask of it.
TEST_F(DamagedFileOutputTest, TheSoundAnswerIsJsonAloneWhateverMdbOptionsSay) {
    const std::filesystem::path folder = folderWith(map_->bytes());
    for (std::size_t d = 0; d < directions.size(); ++d) {
        SCOPED_TRACE(directions[d]);
        QJsonParseError error{};
        const QJsonDocument json = QJsonDocument::fromJson(QByteArray::fromStdString(sound_[d]), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << sound_[d];
        EXPECT_TRUE(json.isObject());
        EXPECT_EQ(sound_[d].find('\n'), sound_[d].size() - 1);

        const testing::ProcessResult result =
            lookUp(folder, d, {{"MDBOPTS", "debug_all:use_index:no_memo"}, {"MDBPATH", folder.string()}});
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, sound_[d]);
        EXPECT_EQ(result.err, "");
    }
}

}  // namespace
}  // namespace velorin
