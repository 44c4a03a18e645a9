#include "store/Executor.h"
#include "store/index/FirstRowByText.h"
#include "store/index/IdPositions.h"
#include "store/index/MeaningIndex.h"
#include "store/index/MeaningRows.h"
#include "store/text/UnicodeText.h"
#include "store/threads/UnfilledArray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace velorin {
namespace {

// From here on neighbouring doubles are two apart, so 2^53 + 1 has no value of its own; the ids
// used above this number are therefore 2^53 + 2 and 2^53 + 4.
constexpr double twoTo53 = 9007199254740992.0;

// The result is dereferenced unchecked, so the value has to be one for which WordId::ofNumber
// gives an id.
WordId wordIdOf(double value) { return *WordId::ofNumber(value); }

struct Row {
    // A row without an id is listed under no wordID, yet its meaning still counts when the first
    // row with a meaning is sought.
    std::optional<WordId> id;
    std::optional<std::string> meaning;
    std::optional<std::string> sample;
};

// The sample of a wordID's meaning as the rows give it: the first row of the wordID with the
// meaning (after NFC), unless its sample is NULL or blanks alone; then the first row with the
// meaning of any wordID.
std::optional<std::string> expectedSample(const std::vector<Row>& rows, WordId id, const std::string& meaning) {
    const auto hasMeaning = [&](const Row& row) { return row.meaning && nfc(*row.meaning) == nfc(meaning); };
    for (const Row& row : rows) {
        if (row.id != id || !hasMeaning(row)) continue;
        if (row.sample && row.sample->find_first_not_of(' ') != std::string::npos) return row.sample;
        break;
    }
    for (const Row& row : rows)
        if (hasMeaning(row)) return row.sample;
    return std::nullopt;
}

// Rows in no order of wordID, with wordIDs that count up and ones far apart (the largest and
// smallest doubles among them, and whole numbers about 2^53, where a double stops counting by
// one), ids with a fraction, rows without a wordID, NULL and empty meanings, NULL samples,
// meanings shared by several rows, a decomposed spelling of a composed meaning and long texts.
std::vector<Row> sampleRows() {
    std::vector<Row> rows{{1, "kitap", "Kitap masada."},
                          {3, "ağaç", std::nullopt},
                          {1, "defter", "Defter."},
                          {std::nullopt, "yalnız", "Kimsenin değil."},
                          {2, "kitap", "Başka örnek."},
                          {2, std::nullopt, "NULL anlam."},
                          {4, "", "Boş anlam."},
                          {wordIdOf(std::numeric_limits<double>::max()), "en büyük", "Son."},
                          {wordIdOf(std::numeric_limits<double>::lowest()), "en küçük", "İlk."},
                          {5, "ge\u0301ce", "Ayrık yazılış."},
                          {6, "g\u00E9ce", "Birleşik yazılış."},
                          {7, std::string(300, 'u'), std::string(70000, 's')},
                          {wordIdOf(twoTo53 - 1), "sayılır", "Tam."},
                          {wordIdOf(twoTo53), "son sayılan", "Tam."},
                          {wordIdOf(twoTo53 + 2), "sayılmaz", "Tam değil."},
                          {wordIdOf(1.5), "buçuk", "Kesir."},
                          {wordIdOf(-0.25), "çeyrek", "Kesir."},
                          {wordIdOf(2.5), "iki buçuk", "Kesir."},
                          {8, "kitap", "   "},
                          {9, "kitap", std::nullopt},
                          {2, "defter", ""},
                          {2, "kitap", "İkinci örnek."}};
    std::mt19937 random(3);
    for (std::int64_t id = 10; id < 2000; ++id) {
        const std::size_t count = random() % 4;
        for (std::size_t i = 0; i < count; ++i)
            rows.push_back({id * (id % 50 == 0 ? 1000 : 1), "anlam " + std::to_string(random() % 900),
                            i == 1 ? std::nullopt : std::optional("örnek " + std::to_string(rows.size()))});
    }
    std::shuffle(rows.begin() + 12, rows.end(), random);
    return rows;
}

MeaningIndex indexOf(const std::vector<Row>& rows, std::size_t parts, unsigned threads) {
    std::vector<MeaningIndex::Builder> builders(parts);
    for (std::size_t i = 0; i < rows.size(); ++i)
        builders[i * parts / rows.size()].add(rows[i].id, rows[i].meaning, rows[i].sample);
    return MeaningIndex::Builder::build(std::move(builders), Executor(threads));
}

struct Split {
    std::size_t parts;
    unsigned threads;
};

class MeaningIndexTest : public ::testing::TestWithParam<Split> {};

TEST_P(MeaningIndexTest, ListsTheMeaningsOfAWordIdInRowOrder) {
    const std::vector<Row> rows = sampleRows();
    const MeaningIndex index = indexOf(rows, GetParam().parts, GetParam().threads);
    // Mostly ids next to or between those of the rows: 49999 and 50001 around 50000, 1.25 between
    // 1 and 1.5, and a number just above 2. An id that no row has must give an empty list; the ids
    // of the rows themselves are added below, repeats included.
    std::vector<WordId> ids{0,
                            8,
                            9,
                            11,
                            49999,
                            50001,
                            wordIdOf(1.25),
                            wordIdOf(2.0 + 0.5 / 1024),
                            wordIdOf(twoTo53 + 4),
                            wordIdOf(std::numeric_limits<double>::max() / 2),
                            wordIdOf(-0.0)};
    for (const Row& row : rows)
        if (row.id) ids.push_back(*row.id);
    for (const WordId id : ids) {
        std::vector<std::string> expected;
        // An absent row id equals no WordId, so rows without one drop out here. A row with a NULL
        // meaning still takes its place in the list: wordID 2 expects two entries, "kitap" and one
        // for the NULL.
        for (const Row& row : rows)
            if (row.id == id) expected.push_back(row.meaning.value_or(""));
        const std::vector<std::string_view> found = index.meaningsOf(id);
        EXPECT_EQ(std::vector<std::string>(found.begin(), found.end()), expected) << id;
    }
}

TEST_P(MeaningIndexTest, FindsTheSampleOfTheWordIdsOwnRowOrElseOfTheFirstRowWithTheMeaningAfterNfc) {
    const std::vector<Row> rows = sampleRows();
    const MeaningIndex index = indexOf(rows, GetParam().parts, GetParam().threads);
    std::vector<std::string> meanings{"", "gece", "géce", "ge\u0301ce", "yok", "anlam 1000", "Kitap", "KITAP"};
    std::vector<WordId> ids{0, 99999};
    for (const Row& row : rows) {
        if (row.meaning) meanings.push_back(*row.meaning);
        if (row.id) ids.push_back(*row.id);
    }
    // Every wordID with the meanings of the rows around its own: the rows are many.
    for (std::size_t at = 0; at < rows.size(); ++at) {
        for (const WordId id : {ids[at % ids.size()], ids[(at + 1) % ids.size()], WordId(0)}) {
            const std::string& meaning = meanings[at % meanings.size()];
            const auto found = index.sampleFor(id, meaning);
            EXPECT_EQ(found ? std::optional<std::string>(*found) : std::nullopt, expectedSample(rows, id, meaning))
                << id << " " << meaning;
        }
    }
    EXPECT_EQ(index.sampleFor(1, "kitap"), "Kitap masada.");
    EXPECT_EQ(index.sampleFor(2, "kitap"), "Başka örnek.");   // its own, not the first row's
    EXPECT_EQ(index.sampleFor(8, "kitap"), "Kitap masada.");  // its own is blanks alone
    EXPECT_EQ(index.sampleFor(9, "kitap"), "Kitap masada.");  // its own is NULL
    EXPECT_EQ(index.sampleFor(2, "defter"), "Defter.");       // its own is empty
    EXPECT_EQ(index.sampleFor(6, "ge\u0301ce"), "Birleşik yazılış.");
    EXPECT_EQ(index.sampleFor(1, "ge\u0301ce"), "Ayrık yazılış.");
    EXPECT_EQ(index.sampleFor(3, "ağaç"), std::nullopt);  // no row with it has a sample
    EXPECT_EQ(index.sampleFor(7, std::string(300, 'u'))->size(), 70000u);
}

INSTANTIATE_TEST_SUITE_P(Parts, MeaningIndexTest, ::testing::Values(Split{1, 1}, Split{3, 1}, Split{3, 4}, Split{7, 2}),
                         [](const ::testing::TestParamInfo<Split>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, hence "3parts4threads" without a separator.
                             return std::to_string(info.param.parts) + "parts" + std::to_string(info.param.threads) +
                                    "threads";
                         });

TEST(MeaningIndexTest, AnswersNothingWithoutRows) {
    const MeaningIndex built = indexOf({}, 1, 1);
    const MeaningIndex empty;
    for (const MeaningIndex* index : {&built, &empty}) {
        EXPECT_TRUE(index->meaningsOf(1).empty());
        EXPECT_EQ(index->sampleFor(1, "kitap"), std::nullopt);
        EXPECT_EQ(index->sampleFor(1, ""), std::nullopt);
    }
}

struct SmallTable {
    std::string name;
    std::vector<Row> rows;
    // The sizes have to add up to rows.size(), because they drive the indexing of the rows when
    // the builders are filled.
    std::vector<std::size_t> partSizes;  // the rows of each part, part after part
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the bytes of
// the table, so it has to stay in the namespace of SmallTable.
void PrintTo(const SmallTable& table, std::ostream* out) { *out << table.name; }

class MeaningIndexSmallTableTest : public ::testing::TestWithParam<SmallTable> {};

// Tables at the edges of the grouping: no group at all, one row, one group, groups only at the
// ends, and parts of unequal size, some of them empty, so that a part's rows with and without a
// wordID land where the rows before them end.
TEST_P(MeaningIndexSmallTableTest, AnswersAsTheRowsInTheirOrderDo) {
    const SmallTable& table = GetParam();
    std::vector<WordId> ids{0, 1, 2, 3, 99};
    std::vector<std::string> meanings{"", "yok"};
    for (const Row& row : table.rows) {
        if (row.id) ids.push_back(*row.id);
        if (row.meaning) meanings.push_back(*row.meaning);
    }
    // Each id and each meaning asked once: the samples are asked for every pair.
    std::ranges::sort(ids);
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    std::ranges::sort(meanings);
    meanings.erase(std::unique(meanings.begin(), meanings.end()), meanings.end());
    for (const unsigned threads : {1U, 2U, 5U}) {
        std::vector<MeaningIndex::Builder> builders(table.partSizes.size());
        std::size_t next = 0;
        for (std::size_t part = 0; part < builders.size(); ++part)
            for (std::size_t i = 0; i < table.partSizes[part]; ++i, ++next)
                builders[part].add(table.rows[next].id, table.rows[next].meaning, table.rows[next].sample);
        ASSERT_EQ(next, table.rows.size());
        const MeaningIndex index = MeaningIndex::Builder::build(std::move(builders), Executor(threads));
        for (const WordId id : ids) {
            std::vector<std::string> expected;
            for (const Row& row : table.rows)
                if (row.id == id) expected.push_back(row.meaning.value_or(""));
            const std::vector<std::string_view> found = index.meaningsOf(id);
            EXPECT_EQ(std::vector<std::string>(found.begin(), found.end()), expected) << id << " " << threads;
        }
        for (const WordId id : ids) {
            for (const std::string& meaning : meanings) {
                const auto found = index.sampleFor(id, meaning);
                EXPECT_EQ(found ? std::optional<std::string>(*found) : std::nullopt,
                          expectedSample(table.rows, id, meaning))
                    << id << " " << meaning << " " << threads;
            }
        }
    }
}

// Rows 0 .. count - 1 in groups of one to three rows under ascending wordIDs, every fifth row
// without one.
std::vector<Row> groupedRows(std::size_t count) {
    // Rows 0 to 2 get wordID 1; rows 3 and 5 get wordID 2, with row 4 between them having none.
    // Meanings repeat every seven rows while samples never do, so "anlam 4" must answer "örnek 4",
    // from a row without a wordID.
    std::vector<Row> rows;
    for (std::size_t i = 0; i < count; ++i)
        rows.push_back({i % 5 == 4 ? std::nullopt : std::optional<WordId>(i / 3 + 1), "anlam " + std::to_string(i % 7),
                        "örnek " + std::to_string(i)});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(
    Edges, MeaningIndexSmallTableTest,
    ::testing::Values(
        SmallTable{"OneRowWithWordId", {{1, "kitap", "Kitap."}}, {1}},
        SmallTable{"OneRowWithout", {{std::nullopt, "kitap", "Kitap."}}, {1}},
        SmallTable{"NoRowWithWordId",
                   {{std::nullopt, "a", "A."}, {std::nullopt, "b", std::nullopt}, {std::nullopt, "a", "İkinci."}},
                   {2, 0, 1}},
        SmallTable{"EveryRowOneWordId", {{2, "a", "A."}, {2, "b", "B."}, {2, "a", "C."}}, {1, 2}},
        SmallTable{"WithoutWordIdFirstAndLast",
                   {{std::nullopt, "x", "X."}, {3, "a", "A."}, {1, "b", "B."}, {std::nullopt, "y", "Y."}},
                   {1, 1, 1, 1}},
        SmallTable{"EmptyPartsAround", {{1, "a", "A."}, {std::nullopt, "b", "B."}}, {0, 0, 2, 0}},
        SmallTable{"UnequalParts", groupedRows(3000), {1, 0, 2500, 3, 0, 496}},
        SmallTable{"OneBigPartAmongSmall", groupedRows(2000), {7, 1990, 3}}),
    [](const ::testing::TestParamInfo<SmallTable>& info) { return info.param.name; });

struct RowTexts {
    std::optional<std::string> meaning;
    std::optional<std::string> sample;
    bool startsGroup = false;
};

TEST(MeaningRowsTest, GivesBackEveryRowAsAdded) {
    // Lengths on both sides of each header byte's limit: the first number holds the meaning's
    // length above three flag bits (a meaning's 15 and 16, 2047 and 2048 bytes), the second the
    // sample's (127 and 128, 16383 and 16384); every flag set and not.
    const std::vector<RowTexts> added{{"a", "b"},
                                      {std::nullopt, "b", true},
                                      {"a", std::nullopt},
                                      {std::nullopt, std::nullopt},
                                      {std::nullopt, std::nullopt, true},
                                      {"", ""},
                                      {std::string(15, 'm'), std::string(127, 's'), true},
                                      {std::string(16, 'm'), std::string(128, 's')},
                                      {std::string(16, 'm'), std::nullopt, true},
                                      {std::string(31, 'm'), std::string(127, 's')},
                                      {std::string(32, 'm'), std::string(100000, 's')},
                                      {std::string(2047, 'm'), std::string(16383, 's'), true},
                                      {std::string(2048, 'm'), std::string(16384, 's')},
                                      {std::string(4095, 'm'), std::nullopt},
                                      {std::string(4096, 'm'), std::string(128, 's'), true},
                                      {"çok", "örnek"}};
    for (const unsigned threads : {1U, 3U}) {
        UnfilledArray<std::uint32_t> places;
        const MeaningRows rows = MeaningRows::laidOut(
            static_cast<std::uint32_t>(added.size()),
            [&](std::size_t i) {
                return MeaningRows::Row{added[i].meaning, added[i].sample, added[i].startsGroup};
            },
            places, Executor(threads));
        ASSERT_EQ(places.size(), added.size() + 1);
        EXPECT_EQ(places[0], 0U);
        EXPECT_EQ(places[added.size()], rows.size());
        for (std::size_t i = 0; i < added.size(); ++i) {
            const MeaningRows::Row row = rows.row(places[i]);
            EXPECT_EQ(row.meaning ? std::optional<std::string>(*row.meaning) : std::nullopt, added[i].meaning) << i;
            EXPECT_EQ(row.sample ? std::optional<std::string>(*row.sample) : std::nullopt, added[i].sample) << i;
            EXPECT_EQ(row.startsGroup, added[i].startsGroup) << i;
            EXPECT_EQ(rows.startsGroup(places[i]), added[i].startsGroup) << i;
            EXPECT_EQ(row.next, places[i + 1]) << i;
        }
    }
    EXPECT_EQ(MeaningRows().size(), 0U);
}

// The ids are listed in ascending order and added in that order; the position expected of each is
// its index in the list. No absent value may occur among the ids.
struct PositionCase {
    std::vector<double> ids;
    std::vector<double> absent;
};

class IdPositionsTest : public ::testing::TestWithParam<PositionCase> {};

TEST_P(IdPositionsTest, GivesEachIdItsPlaceAndOthersNone) {
    IdPositions::Builder builder;
    for (const double value : GetParam().ids) builder.add(wordIdOf(value));
    const IdPositions positions = std::move(builder).build();
    EXPECT_EQ(positions.size(), GetParam().ids.size());
    for (std::uint32_t i = 0; i < GetParam().ids.size(); ++i)
        EXPECT_EQ(positions.positionOf(wordIdOf(GetParam().ids[i])), i) << GetParam().ids[i];
    for (const double value : GetParam().absent)
        EXPECT_EQ(positions.positionOf(wordIdOf(value)), std::nullopt) << value;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, IdPositionsTest,
    ::testing::Values(PositionCase{{},
                                   {0, 1, std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max()}},
                      PositionCase{{1, 2, 3, 4, 5}, {0, 6, -1, 1.5, 4.999}},
                      PositionCase{{1, 2, 3, 10, 11, 20}, {0, 4, 9, 10.5, 12, 19, 21}},
                      PositionCase{{std::numeric_limits<double>::lowest(), -twoTo53, -twoTo53 + 1, -1, 0, 1,
                                    twoTo53 - 2, twoTo53 - 1, twoTo53, twoTo53 + 2, std::numeric_limits<double>::max()},
                                   {-twoTo53 + 2, -2, 2, twoTo53 - 3, twoTo53 + 4, 1e300}},
                      PositionCase{{-5, -3, -1, 1, 3}, {-6, -4, -2, 0, 2, 4}},
                      // Ids with a fraction stand alone: none counts on from them, nor they from another.
                      PositionCase{{0.5, 1.5, 2.5, 3, 4}, {0, 1, 2, 2.75, 3.5, 5}}));

// The values of std::hash differ between standard libraries, so no expectation names one; the
// tests need only that equal texts hash alike.
std::uint64_t textHash(const std::string& text) { return std::hash<std::string>{}(text); }
// Texts that differ only in their last byte share a hash.
std::uint64_t hashWithoutLastByte(const std::string& text) { return textHash(text.substr(0, text.size() - 1)); }
// Every text in one bucket, and there in one chain.
std::uint64_t oneHash(const std::string&) { return 42; }
// The high bits equal: one bucket, the low bits apart, every home the first slot.
std::uint64_t lowBitsOnly(const std::string& text) { return textHash(text) & 0xFFFF; }
// Every home the last slot, so that the rows go on from the first.
std::uint64_t highBitsSet(const std::string& text) { return textHash(text) | 0xFFFFFFFF00000000; }

struct FirstRowCase {
    std::string name;
    std::vector<std::string> texts;                 // the text of each row, by its number
    std::vector<std::vector<std::uint32_t>> parts;  // the rows each part visits, in that order
    std::uint64_t (*hashOf)(const std::string&);
};

// Rows 0 .. count - 1 whose texts repeat, visited by `partCount` parts, each a stretch of the
// numbers in no order.
FirstRowCase manyRows(std::string name, std::uint32_t count, std::size_t partCount,
                      std::uint64_t (*hashOf)(const std::string&)) {
    // count has to be at least 2, as texts are drawn from count / 2 numbers: 30000 rows share at
    // most 15000 texts. Row numbers are then cut into equal stretches (with 5 parts, rows 0 to
    // 5999 go to the first) and shuffled inside each part, so that the first row visited is often
    // not the lowest.
    std::mt19937 random(7);
    FirstRowCase rows{std::move(name), {}, std::vector<std::vector<std::uint32_t>>(partCount), hashOf};
    for (std::uint32_t row = 0; row < count; ++row) {
        rows.texts.push_back("anlam " + std::to_string(random() % (count / 2)));
        rows.parts[row * partCount / count].push_back(row);
    }
    for (std::vector<std::uint32_t>& part : rows.parts) std::shuffle(part.begin(), part.end(), random);
    return rows;
}

void PrintTo(const FirstRowCase& rows, std::ostream* out) { *out << rows.name; }

class FirstRowByTextTest : public ::testing::TestWithParam<FirstRowCase> {};

// Each text keeps the first row visited that holds it, whatever its number; texts sharing a hash
// are held apart; the table is sized for its distinct texts alone.
TEST_P(FirstRowByTextTest, HoldsTheFirstRowVisitedOfEachText) {
    const FirstRowCase& rows = GetParam();
    std::map<std::string, std::uint32_t> expected;
    for (const std::vector<std::uint32_t>& part : rows.parts)
        for (const std::uint32_t row : part) expected.emplace(rows.texts[row], row);
    for (const unsigned threads : {1U, 4U}) {
        const Executor executor(threads);
        FirstRowByText::HashedRows hashed(
            rows.parts.size(), rows.texts.size(),
            [&](std::size_t part, auto&& visit) {
                for (const std::uint32_t row : rows.parts[part]) visit(rows.hashOf(rows.texts[row]), row);
            },
            executor);
        const FirstRowByText table(
            std::move(hashed), static_cast<std::uint32_t>(rows.texts.size()),
            [&](std::uint32_t first, std::uint32_t other) { return rows.texts[first] == rows.texts[other]; },
            [](std::uint32_t) {}, executor);
        EXPECT_EQ(table.slotCount(), expected.size() * 20 / 17 + 1) << threads;
        for (const auto& [first, row] : expected) {
            const std::string& text = first;  // a name the lambda can take
            const auto found =
                table.find(rows.hashOf(text), [&](std::uint32_t candidate) { return rows.texts[candidate] == text; });
            EXPECT_EQ(found, row) << text << " " << threads;
        }
        for (const std::string absent : {"d", "anlam", "yok", "anlam 9999999"})
            EXPECT_EQ(table.find(rows.hashOf(absent),
                                 [&](std::uint32_t candidate) { return rows.texts[candidate] == absent; }),
                      std::nullopt)
                << absent << " " << threads;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FirstRowByTextTest,
    ::testing::Values(FirstRowCase{"NoRows", {}, {{}}, textHash},
                      FirstRowCase{"PartsWithoutRows", {"a", "b"}, {{}, {1, 0}, {}}, textHash},
                      // The higher number is visited first and is the one kept.
                      FirstRowCase{"VisitedOutOfOrder", {"a", "b", "a", "b", "c"}, {{2, 4, 3}, {0, 1}}, textHash},
                      FirstRowCase{"AllOneHash", {"a", "b", "a", "c", "", "b", ""}, {{0, 1, 2}, {3, 4, 5, 6}}, oneHash},
                      manyRows("ManyRows", 30000, 5, textHash),
                      manyRows("ManyRowsSharingHashes", 30000, 3, hashWithoutLastByte),
                      manyRows("ManyRowsInOneBucket", 20000, 4, lowBitsOnly),
                      manyRows("ManyRowsPastTheLastSlot", 20000, 2, highBitsSet),
                      manyRows("ManyRowsOnePart", 10000, 1, textHash)),
    [](const ::testing::TestParamInfo<FirstRowCase>& info) { return info.param.name; });

}  // namespace
}  // namespace velorin
