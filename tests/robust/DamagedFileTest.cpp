// Files made from a sound dictionary by one precise damage each. A damage that leaves the rows
// of a direction readable must read as the sound file does in that direction; any other must be
// refused with error 3343. A direction reads only its own two tables, so a damage to a table of
// the other direction leaves it sound. Each case opens both directions in a child process with
// limited memory, so that a crash, a hang (the test's timeout) or a memory blow-up fails the case
// instead of the whole suite; nothing may reach the process's standard output or error, where
// libmdb would complain of what it meets.

#include "jet/JetFormat.h"
#include "store/DictionaryStore.h"
#include "store/StoreError.h"
#include "tests/robust/BoundedRun.h"
#include "tests/robust/CapturedOutput.h"
#include "tests/robust/FileDamage.h"
#include "tests/robust/JetFileMap.h"
#include "tests/support/FileBytes.h"
#include "tests/support/StoreSnapshot.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace velorin {
namespace {

using testing::Bytes;
using testing::copyPage;
using testing::Damage;
using testing::fixed;
using testing::flipBit;
using testing::JetFileMap;
using testing::pointMemoAt;
using testing::put16;
using testing::put32;
using testing::truncateAt;

// Long enough to need a chain of long value pages.
std::string longText() {
    // Each piece has 9 characters besides its number, so the whole comes to 8100 + 2590 = 10690
    // characters, more than two pages of 4096 bytes even at one byte a character. The running
    // number makes every piece different, so parts that are swapped or repeated do not give the
    // same text.
    std::string text;
    for (int i = 0; i < 900; ++i) text += "Çêşîû ğ " + std::to_string(i) + " ";
    return text;
}

// The cases lean on this layout. zazaki_Meanings comes last, so that the loss of the last page
// touches only the Turkish-Zazaki direction. The meaning "kulak" occurs once and is the text by
// which the memo cases name their row, and the long sample beside it supplies the chained long
// value.
std::string fixtureDescription() {
    return "table zazaki_words\ncolumn wordID long\ncolumn word text 60\nrows\n"
           "1\tsere\n2\tçım\n3\tgoş\n4\tfek\n\\N\tbê nımre\n\\.\n"
           "table Turkish_Meanings\ncolumn wordID long\ncolumn meaning memo\ncolumn sampleStatement memo\nrows\n"
           "1\tbaş\tSerê mı dejeno.\n2\tgöz\t\\N\n3\tkulak\t" +
           longText() +
           "\n4\tağız\tFekê xo ake.\n\\.\n"
           "table turkish_words\ncolumn wordID integer\ncolumn word text\nrows\n"
           "1\tbaş\n2\tgöz\n3\tarmut (nia)\n\\.\n"
           "table zazaki_Meanings\ncolumn wordID long\ncolumn meaning text\ncolumn sampleStatement text\nrows\n"
           "1\tsere\tSerê mı\n2\tçım\t\\N\n\\.\n";
}

enum class Outcome { Refused, ReadsAsSound };

// What a damage leads to in the two directions.
enum class Expected {
    // For damages to what both directions need, such as the header or the catalog, and for damages
    // that reach tables of both.
    Refused,
    // For damages to bytes whose change must not alter any answer, such as the free space count of
    // a data page.
    ReadsAsSound,
    // A damage to zazaki_words or Turkish_Meanings, the tables of the Zazaki-Turkish direction.
    RefusedInZazakiTurkish,
    // A damage to the last pages, which hold the last table written, zazaki_Meanings.
    RefusedInTurkishZazaki,
};

// The outcome in direction 0 (Zazaki-Turkish) or 1 (Turkish-Zazaki).
Outcome outcomeIn(Expected expected, std::size_t direction) {
    switch (expected) {
    case Expected::Refused:
        return Outcome::Refused;
    case Expected::ReadsAsSound:
        return Outcome::ReadsAsSound;
    case Expected::RefusedInZazakiTurkish:
        return direction == 0 ? Outcome::Refused : Outcome::ReadsAsSound;
    case Expected::RefusedInTurkishZazaki:
        return direction == 1 ? Outcome::Refused : Outcome::ReadsAsSound;
    }
    // Reached only by a value outside the enumeration, since every enumerator returns above.
    // Without a default label the compiler can still warn when a new enumerator has no case.
    return Outcome::Refused;
}

struct DamageCase {
    const char* name;
    Damage damage;
    Expected expected;
};

// Test names and failure messages show the case's name rather than its bytes.
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

// Places in the table definition of zazaki_words, and in a column entry (Jet 4).
constexpr jet::TableDefinitionOffsets definition = jet::jet4Format.table;
constexpr jet::ColumnEntryOffsets column = jet::jet4Format.column;
// The base for the places below: offsets within the table definition are added to this position in
// the file.
std::uint64_t headwordTable(const JetFileMap& map) {
    return JetFileMap::pageOffset(map.tableDefinitionPage("zazaki_words"));
}
// The column entries come after one entry for each real index, so their start depends on the count
// stored in the definition. With no index they start at definition.entries itself; each index
// moves them on by realIndexEntrySize.
std::uint64_t columnEntries(const JetFileMap& map) {
    return headwordTable(map) + definition.entries +
           std::uint64_t{definition.realIndexEntrySize} * map.read32(headwordTable(map) + definition.realIndexCount);
}
// The names follow the last column entry. zazaki_words has two columns, so its names start two
// entry sizes after columnEntries.
std::uint64_t columnNames(const JetFileMap& map) {
    return columnEntries(map) +
           std::uint64_t{jet::jet4Format.column.entrySize} * map.read16(headwordTable(map) + definition.columnCount);
}
// at() throws when there is no such page, so a change of the fixture that leaves a table without
// one shows as an error instead of a damage at some other place.
std::uint32_t firstHeadwordPage(const JetFileMap& map) { return map.dataPages("zazaki_words").at(0); }
std::uint32_t firstMeaningsPage(const JetFileMap& map) { return map.dataPages("Turkish_Meanings").at(0); }
std::uint32_t firstTurkishHeadwordPage(const JetFileMap& map) { return map.dataPages("turkish_words").at(0); }
std::uint32_t firstCatalogPage(const JetFileMap& map) { return map.dataPages("MSysObjects").at(0); }
std::uint32_t firstLongValuePage(const JetFileMap& map) { return map.longValuePages().at(0); }
std::uint32_t secondLongValuePage(const JetFileMap& map) { return map.longValuePages().at(1); }
// The first byte of the map's row is passed over. The 32-bit number after it names the page that
// holds the bitmap, and the cases that set bits read it from here.
std::uint64_t firstUsageMapPageNumber(const JetFileMap& map) { return map.usageMapRow("zazaki_words") + 1; }
// The end of row 0 of the first headword page is the end of that page.
std::uint64_t firstHeadwordRowEnd(const JetFileMap& map) { return JetFileMap::pageOffset(firstHeadwordPage(map) + 1); }

const std::vector<DamageCase>& damageCases() {
    static const std::vector<DamageCase> cases{
        // Truncations.
        {"TruncatedWithinPage0", truncateAt(fixed(1000)), Expected::Refused},
        {"TruncatedAfterPage0", truncateAt(fixed(JetFileMap::pageSize)), Expected::Refused},
        {"TruncatedWithinTheCatalog", truncateAt(fixed(2 * JetFileMap::pageSize + 1500)), Expected::Refused},
        {"TruncatedWithinATableDefinition", truncateAt([](const JetFileMap& m) { return headwordTable(m) + 100; }),
         Expected::Refused},
        {"TruncatedWithinADataPage",
         truncateAt([](const JetFileMap& m) { return JetFileMap::pageOffset(firstMeaningsPage(m)) + 2000; }),
         Expected::Refused},
        {"TruncatedWithinAMemoValue",
         truncateAt([](const JetFileMap& m) { return JetFileMap::pageOffset(m.longValuePages().at(0)) + 1000; }),
         Expected::Refused},
        {"TruncatedBeforeTheLastPage",
         truncateAt([](const JetFileMap& m) { return JetFileMap::pageOffset(m.pageCount() - 1); }),
         Expected::RefusedInTurkishZazaki},
        {"TrailingPartialPage", [](Bytes& bytes, const JetFileMap&) { bytes.resize(bytes.size() + 100, 0); },
         Expected::Refused},

        // Bit flips.
        {"FlippedSignatureBit", flipBit(fixed(4), 0), Expected::Refused},
        {"FlippedVersionBit", flipBit(fixed(0x14), 3), Expected::Refused},
        {"FlippedUnusedHeaderBit", flipBit(fixed(0x800), 0), Expected::ReadsAsSound},
        {"FlippedCatalogPageType", flipBit(fixed(2 * JetFileMap::pageSize), 0), Expected::Refused},
        {"FlippedCatalogColumnCount", flipBit(fixed(2 * JetFileMap::pageSize + 46), 7), Expected::Refused},
        {"FlippedTableColumnCount", flipBit([](const JetFileMap& m) { return headwordTable(m) + 46; }, 1),
         Expected::RefusedInZazakiTurkish},
        {"FlippedTableRowCount", flipBit([](const JetFileMap& m) { return headwordTable(m) + 19; }, 6),
         Expected::RefusedInZazakiTurkish},
        {"FlippedRowCount",
         flipBit([](const JetFileMap& m) { return JetFileMap::pageOffset(firstHeadwordPage(m)) + 13; }, 7),
         Expected::RefusedInZazakiTurkish},
        {"FlippedRowOffset",
         flipBit([](const JetFileMap& m) { return JetFileMap::rowOffsetEntry(firstHeadwordPage(m), 0) + 1; }, 4),
         Expected::RefusedInZazakiTurkish},
        {"FlippedUsageMapPageNumber", flipBit(firstUsageMapPageNumber, 4), Expected::RefusedInZazakiTurkish},
        {"FlippedFreeSpaceCount",
         flipBit([](const JetFileMap& m) { return JetFileMap::pageOffset(firstHeadwordPage(m)) + 2; }, 5),
         Expected::ReadsAsSound},

        // Page numbers past the end or pointing back at themselves.
        {"TableChainPointsAtItself",
         put32([](const JetFileMap& m) { return headwordTable(m) + 4; },
               [](const JetFileMap& m) { return m.tableDefinitionPage("zazaki_words"); }),
         Expected::ReadsAsSound},
        {"TableChainPointsPastTheEnd",
         put32([](const JetFileMap& m) { return headwordTable(m) + 4; },
               [](const JetFileMap& m) { return m.pageCount() + 5; }),
         Expected::ReadsAsSound},
        {"UsageMapRowPastTheEnd",
         put32([](const JetFileMap& m) { return headwordTable(m) + definition.usedPages; },
               [](const JetFileMap& m) { return jet::rowPointer(static_cast<std::uint32_t>(m.pageCount() + 3), 0); }),
         Expected::RefusedInZazakiTurkish},
        {"UsageMapNamesTheCatalogPage",
         [](Bytes& bytes, const JetFileMap& m) {
             const std::uint32_t bitmapPage = m.read32(firstUsageMapPageNumber(m));
             bytes.at(JetFileMap::pageOffset(bitmapPage) + 4) |= 1u << 2;  // page 2
         },
         Expected::ReadsAsSound},
        {"LongValueChainLoops",
         [](Bytes& bytes, const JetFileMap& m) {
             const std::uint64_t link = m.chainedLongValueLink();
             const std::uint32_t next = m.read32(link);
             // The next row points back at the row that names it.
             const std::uint64_t nextLink = m.rowStart(jet::pageOf(next), jet::rowOf(next));
             const std::uint32_t page = static_cast<std::uint32_t>(link / JetFileMap::pageSize);
             for (std::size_t row = 0;; ++row) {
                 if (m.rowStart(page, row) == link) {
                     const std::uint32_t self = jet::rowPointer(page, row);
                     for (int i = 0; i < 4; ++i) bytes.at(nextLink + i) = static_cast<std::uint8_t>(self >> (8 * i));
                     return;
                 }
             }
         },
         Expected::RefusedInZazakiTurkish},
        {"LongValueChainPointsPastTheEnd",
         put32([](const JetFileMap& m) { return m.chainedLongValueLink(); },
               [](const JetFileMap& m) { return jet::rowPointer(static_cast<std::uint32_t>(m.pageCount() + 1), 0); }),
         Expected::RefusedInZazakiTurkish},

        {"CatalogNamesADataPage",
         put32([](const JetFileMap& m) { return m.catalogRow("zazaki_words") + 2; }, firstHeadwordPage),
         Expected::RefusedInZazakiTurkish},
        {"CatalogNamesAPagePastTheEnd",
         put32([](const JetFileMap& m) { return m.catalogRow("zazaki_words") + 2; },
               [](const JetFileMap& m) { return m.pageCount() + 9; }),
         Expected::RefusedInZazakiTurkish},

        // Lengths larger than their page or their structure.
        {"RowOffsetPastThePage",
         put16([](const JetFileMap& m) { return JetFileMap::rowOffsetEntry(firstHeadwordPage(m), 0); },
               [](const JetFileMap&) { return jet::rowOffsetMask; }),
         Expected::RefusedInZazakiTurkish},
        // A row of no bytes: libmdb 1.0 then keeps no usage map and dereferences a null pointer.
        {"UsageMapRowEmpty",
         [](Bytes& bytes, const JetFileMap& m) {
             const std::uint32_t pointer = m.read32(headwordTable(m) + definition.usedPages);
             const std::uint64_t entry = JetFileMap::rowOffsetEntry(jet::pageOf(pointer), jet::rowOf(pointer));
             ASSERT_GT(jet::rowOf(pointer), 0u) << "the map must not be the page's first row";
             bytes.at(entry) = bytes.at(entry - 2);  // starts where the row before it starts
             bytes.at(entry + 1) = bytes.at(entry - 1);
         },
         Expected::RefusedInZazakiTurkish},
        {"RowCountLargerThanAPage",
         put16([](const JetFileMap& m) { return JetFileMap::pageOffset(firstHeadwordPage(m)) + 12; },
               [](const JetFileMap&) { return 0xffff; }),
         Expected::RefusedInZazakiTurkish},
        {"ColumnSizeLargerThanAPage",
         put16([](const JetFileMap& m) { return columnEntries(m) + 23; }, [](const JetFileMap&) { return 0x2000; }),
         Expected::RefusedInZazakiTurkish},
        {"ColumnNameLongerThanItsDefinition", put16(columnNames, [](const JetFileMap&) { return 0xffff; }),
         Expected::RefusedInZazakiTurkish},
        {"IndexCountLargerThanTheFile",
         put32([](const JetFileMap& m) { return headwordTable(m) + 51; }, [](const JetFileMap&) { return 0x00ffffff; }),
         Expected::RefusedInZazakiTurkish},
        {"VariableFieldPastItsRow",
         put16([](const JetFileMap& m) { return firstHeadwordRowEnd(m) - 5; },
               [](const JetFileMap&) { return 0x0fff; }),
         Expected::RefusedInZazakiTurkish},
        {"RowColumnCountPastItsTable",
         put16([](const JetFileMap& m) { return m.rowStart(firstHeadwordPage(m), 0); },
               [](const JetFileMap&) { return 0x00ff; }),
         Expected::RefusedInZazakiTurkish},
        {"VariableFieldTablePastItsRow",
         put16([](const JetFileMap& m) { return firstHeadwordRowEnd(m) - 3; },
               [](const JetFileMap&) { return 0x0fff; }),
         Expected::RefusedInZazakiTurkish},

        // Definitions whose columns contradict each other about where a row keeps their fields.
        {"ColumnNumberRepeated",
         put16([](const JetFileMap& m) { return m.columnEntry("zazaki_words", "word") + column.number; },
               [](const JetFileMap& m) { return m.read16(m.columnEntry("zazaki_words", "wordID") + column.number); }),
         Expected::RefusedInZazakiTurkish},
        {"ColumnNumberPastTheTable",
         put16([](const JetFileMap& m) { return m.columnEntry("zazaki_words", "word") + column.number; },
               [](const JetFileMap& m) { return m.read16(headwordTable(m) + definition.maxColumns); }),
         Expected::RefusedInZazakiTurkish},
        {"VariablePlacePastTheCount",
         put16(
             [](const JetFileMap& m) { return m.columnEntry("Turkish_Meanings", "sampleStatement") + column.varIndex; },
             [](const JetFileMap&) { return 257; }),
         Expected::RefusedInZazakiTurkish},
        {"VariablePlaceRepeated",
         put16(
             [](const JetFileMap& m) { return m.columnEntry("Turkish_Meanings", "sampleStatement") + column.varIndex; },
             [](const JetFileMap& m) {
                 return m.read16(m.columnEntry("Turkish_Meanings", "meaning") + column.varIndex);
             }),
         Expected::RefusedInZazakiTurkish},
        {"FixedOffsetPastTheFixedPart",
         put16([](const JetFileMap& m) { return m.columnEntry("zazaki_words", "wordID") + column.fixedOffset; },
               [](const JetFileMap&) { return 0x24; }),
         Expected::RefusedInZazakiTurkish},
        {"TextMadeFixedOverTheNumber",
         flipBit([](const JetFileMap& m) { return m.columnEntry("zazaki_words", "word") + column.flags; }, 0),
         Expected::RefusedInZazakiTurkish},
        {"MemoMadeFixed",
         flipBit([](const JetFileMap& m) { return m.columnEntry("Turkish_Meanings", "meaning") + column.flags; }, 0),
         Expected::RefusedInZazakiTurkish},
        {"NumberMadeVariable",
         flipBit([](const JetFileMap& m) { return m.columnEntry("zazaki_words", "wordID") + column.flags; }, 0),
         Expected::RefusedInZazakiTurkish},
        {"VariableColumnCountZero",
         put16([](const JetFileMap& m) { return headwordTable(m) + definition.variableColumns; },
               [](const JetFileMap&) { return 0; }),
         Expected::RefusedInZazakiTurkish},
        {"VariableColumnCountOneMore",
         put16([](const JetFileMap& m) { return headwordTable(m) + definition.variableColumns; },
               [](const JetFileMap& m) { return m.read16(headwordTable(m) + definition.variableColumns) + 1; }),
         Expected::RefusedInZazakiTurkish},

        // Pages that libmdb, and the reader with it, pass over: their rows would be lost or
        // doubled without a word, but for the table definition's count of rows.
        {"DataPageOwnerFlipped",
         flipBit([](const JetFileMap& m) { return JetFileMap::pageOffset(firstHeadwordPage(m)) + 4; }, 0),
         Expected::RefusedInZazakiTurkish},
        {"DataPageTypeFlipped",
         flipBit([](const JetFileMap& m) { return JetFileMap::pageOffset(firstHeadwordPage(m)); }, 1),
         Expected::RefusedInZazakiTurkish},
        {"DataPageWrittenOverAnotherTablesPage", copyPage(firstHeadwordPage, firstTurkishHeadwordPage),
         Expected::RefusedInTurkishZazaki},
        {"DataPageRepeatedInItsUsageMap",
         [](Bytes& bytes, const JetFileMap& m) {
             copyPage(firstHeadwordPage, firstTurkishHeadwordPage)(bytes, m);
             const std::uint32_t bitmapPage = m.read32(firstUsageMapPageNumber(m));
             const std::uint32_t repeated = firstTurkishHeadwordPage(m);
             bytes.at(JetFileMap::pageOffset(bitmapPage) + 4 + repeated / 8) |=
                 static_cast<std::uint8_t>(1u << (repeated % 8));
         },
         Expected::Refused},
        {"UsageMapPointerFlipped",
         flipBit([](const JetFileMap& m) { return headwordTable(m) + definition.usedPages; }, 0),
         Expected::RefusedInZazakiTurkish},
        {"CatalogPageOwnerFlipped",
         flipBit([](const JetFileMap& m) { return JetFileMap::pageOffset(firstCatalogPage(m)) + 4; }, 3),
         Expected::Refused},
        {"CatalogPageTypeFlipped",
         flipBit([](const JetFileMap& m) { return JetFileMap::pageOffset(firstCatalogPage(m)); }, 1),
         Expected::Refused},

        // Long values that libmdb would follow to the wrong bytes, or complain of.
        {"LongValuePageWrittenOverTheNext", copyPage(firstLongValuePage, secondLongValuePage),
         Expected::RefusedInZazakiTurkish},
        {"MemoPointsAtPage1", pointMemoAt("kulak", [](const JetFileMap&) { return jet::rowPointer(1, 0); }),
         Expected::RefusedInZazakiTurkish},
        {"MemoPointsAtADataPage",
         pointMemoAt("kulak", [](const JetFileMap& m) { return jet::rowPointer(firstHeadwordPage(m), 0); }),
         Expected::RefusedInZazakiTurkish},
        {"MemoPointsPastTheEnd",
         pointMemoAt(
             "kulak",
             [](const JetFileMap& m) { return jet::rowPointer(static_cast<std::uint32_t>(m.pageCount() + 2), 0); }),
         Expected::RefusedInZazakiTurkish},
    };
    return cases;
}

// The sound file as the writer makes it, or encoded: every page but the first encrypted. The
// damages of an encoded file are made to its decrypted pages, which are then encrypted again.
enum class Encoding { Plain, Encoded };

// The word "encoded" has to stand on a line of its own before the first table. The rest of the
// description is the same for both, which lets their contents be compared.
std::string fixtureDescription(Encoding encoding) {
    return (encoding == Encoding::Encoded ? "encoded\n" : "") + fixtureDescription();
}

using DamageParameter = std::tuple<DamageCase, Encoding>;

// Runs each damage against each encoding. The sound files and their snapshots are made once for
// the suite and only read afterwards; both arrays are indexed by the value of Encoding, 0 for
// Plain and 1 for Encoded.
class DamagedFileTest : public ::testing::TestWithParam<DamageParameter> {
protected:
    static void SetUpTestSuite() {
        for (const Encoding encoding : {Encoding::Plain, Encoding::Encoded}) {
            const auto e = static_cast<std::size_t>(encoding);
            soundFiles_[e] = testing::writeTestDatabase(fixtureDescription(encoding));
            // Index 0 is Zazaki-Turkish and 1 is Turkish-Zazaki. outcomeIn and the test's own list
            // of directions use the same order, so the three must change together.
            soundSnapshots_[e] = {testing::storeSnapshot(ZazakiToTurkish, soundFiles_[e]),
                                  testing::storeSnapshot(TurkishToZazaki, soundFiles_[e])};
        }
    }

    static std::filesystem::path damagedCopy(const Damage& damage, Encoding encoding) {
        // The map goes on describing the sound file while the damage changes a copy of its bytes.
        // A damage of several steps can therefore still look up places after its first write.
        const JetFileMap map(soundFiles_[static_cast<std::size_t>(encoding)]);
        Bytes bytes = map.bytes();
        damage(bytes, map);
        // Puts the pages back into the form they have on disk, so in an encoded file the damage
        // lies beneath the encryption and is met only after decrypting.
        bytes = map.stored(std::move(bytes));
        // This second database is made for the sake of a path of its own. Its contents are
        // replaced at once, and the shared sound file stays untouched.
        std::filesystem::path file = testing::writeTestDatabase(fixtureDescription(encoding));
        testing::writeBytes(file, bytes);
        return file;
    }

    static std::array<std::filesystem::path, 2> soundFiles_;
    static std::array<std::vector<std::string>, 2> soundSnapshots_;
};

std::array<std::filesystem::path, 2> DamagedFileTest::soundFiles_;
std::array<std::vector<std::string>, 2> DamagedFileTest::soundSnapshots_;

// The first limit is on address space and makes allocations fail in the child. The second, 524288
// KiB or 512 MiB, is compared with the peak resident memory afterwards, and so also holds under
// AddressSanitizer, where the first is not set.
constexpr long memoryLimitMiB = 1024;
constexpr long residentLimitKiB = 512L * 1024;

TEST_P(DamagedFileTest, IsRefusedOrReadsAsTheSoundFile) {
    // Named, not bound: the lambda below captures them.
    const DamageCase& c = std::get<0>(GetParam());
    const Encoding encoding = std::get<1>(GetParam());
    const std::filesystem::path file = damagedCopy(c.damage, encoding);
    // The whole text is compared, path included, so an error that names another file or adds a
    // detail fails the case.
    const std::string refusal = "Unrecognized database format '" + file.string() + "'.";
    const std::vector<std::string>& sound = soundSnapshots_[static_cast<std::size_t>(encoding)];

    // The child works on a copy of the parent's memory, so a failed expectation or a changed
    // variable there would be lost to the parent. What the lambda finds goes back only as the
    // report and as the returned count, which becomes the exit status.
    const testing::BoundedOutcome outcome = testing::runBounded(
        [&](std::string& report) {
            int mismatches = 0;
            // Must exist before the first open, so that nothing written during either direction is
            // missed. The report does not pass through these streams and is not captured.
            const testing::CapturedOutput output;
            const DictionaryDirection directions[] = {ZazakiToTurkish, TurkishToZazaki};
            for (std::size_t d = 0; d < 2; ++d) {
                // The try stands inside the loop, so a refusal in the first direction still leaves
                // the second to be tested.
                try {
                    const std::string snapshot = testing::storeSnapshot(directions[d], file);
                    if (outcomeIn(c.expected, d) == Outcome::Refused) {
                        report += "opened although damaged;";
                        ++mismatches;
                    } else if (snapshot != sound[d]) {
                        report += "read differently from the sound file;";
                        ++mismatches;
                    }
                } catch (const StoreError& error) {
                    // An error passes only when this direction was to be refused and both the
                    // number and the text are the expected ones. Another exception type is not
                    // caught here; it ends the child with status 125.
                    if (outcomeIn(c.expected, d) == Outcome::ReadsAsSound || error.number() != 3343 ||
                        error.description() != refusal) {
                        report += "error " + std::to_string(error.number()) + ": " + error.description() + ";";
                        ++mismatches;
                    }
                }
            }
            // Read while the capture still lives and after both directions are done. The excerpt
            // is cut to 300 bytes to keep the failure message short.
            if (const std::string written = output.written(); !written.empty()) {
                report += "wrote onto stdout or stderr: " + written.substr(0, 300);
                ++mismatches;
            }
            // Each direction adds at most one and the captured output one more, so the count is at
            // most 3 and cannot be taken for status 125.
            return mismatches;
        },
        memoryLimitMiB);

    // Checked first and fatally: after a signal the status is only the placeholder -1, and the
    // signal number is what tells of the crash.
    ASSERT_TRUE(outcome.exited) << "ended by signal " << outcome.signal;
    EXPECT_EQ(outcome.status, 0) << outcome.report;
    EXPECT_LT(outcome.maxResidentKiB, residentLimitKiB);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedFileTest,
                         ::testing::Combine(::testing::ValuesIn(damageCases()),
                                            ::testing::Values(Encoding::Plain, Encoding::Encoded)),
                         [](const ::testing::TestParamInfo<DamageParameter>& info) {
                             // The suffix keeps the names apart, since each case runs twice:
                             // TruncatedWithinPage0 and TruncatedWithinPage0InAnEncodedFile.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Encoding::Encoded ? "InAnEncodedFile" : "");
                         });

// Every damage case must change the file, or the case would test the sound file again.
TEST(DamageTableTest, EveryDamageChangesTheFile) {
    for (const Encoding encoding : {Encoding::Plain, Encoding::Encoded}) {
        const JetFileMap map(testing::writeTestDatabase(fixtureDescription(encoding)));
        for (const DamageCase& c : damageCases()) {
            Bytes bytes = map.bytes();
            c.damage(bytes, map);
            // Both sides are compared in their stored form, which is what damagedCopy writes to
            // disk.
            EXPECT_NE(map.stored(bytes), map.stored(map.bytes())) << c.name;
        }
    }
}

// The encoded fixture is stored encrypted and reads as the plain one does.
TEST(DamageTableTest, TheEncodedFixtureIsEncryptedAndReadsAsThePlainOne) {
    const auto plain = testing::writeTestDatabase(fixtureDescription(Encoding::Plain));
    const auto encoded = testing::writeTestDatabase(fixtureDescription(Encoding::Encoded));
    const JetFileMap plainMap(plain);
    const JetFileMap encodedMap(encoded);
    // For an encrypted file the stored form differs from the decrypted bytes that the map hands
    // out. If the two were equal, the encoded cases would only repeat the plain ones.
    EXPECT_NE(encodedMap.stored(encodedMap.bytes()), encodedMap.bytes());
    // The first page is left out because it is not encrypted and may differ between the two files.
    // From the second page on, the decrypted bytes must be the same, so a damage meets the same
    // contents in both.
    EXPECT_EQ(Bytes(encodedMap.bytes().begin() + JetFileMap::pageSize, encodedMap.bytes().end()),
              Bytes(plainMap.bytes().begin() + JetFileMap::pageSize, plainMap.bytes().end()));
    // Equal pages alone do not show that the store can decrypt them, so both files are also read
    // through it in each direction.
    for (const DictionaryDirection& direction : {ZazakiToTurkish, TurkishToZazaki}) {
        EXPECT_EQ(testing::storeSnapshot(direction, encoded), testing::storeSnapshot(direction, plain));
    }
}

}  // namespace
}  // namespace velorin
