// The file changing under the program: an open store answers from the snapshot it read at open,
// whatever happens to Zozizaro.mdb afterwards; the next open reads the file as it then is. A file
// that changes during the open gives the whole of its tables or one error of ours, and nothing
// onto stdout or stderr.

#include "lookup/MemoryLookupView.h"
#include "lookup/WordLookup.h"
#include "store/DictionaryStore.h"
#include "store/StoreError.h"
#include "store/file/MdbTableReader.h"
#include "tests/robust/CapturedOutput.h"
#include "tests/support/FileBytes.h"
#include "tests/support/StoreSnapshot.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace velorin {
namespace {

std::string dictionary(std::string_view word, std::string_view meaning) {
    return "table zazaki_words\ncolumn wordID long\ncolumn word text\nrows\n1\t" + std::string(word) +
           "\n2\tsere\n\\.\n" +
           "table Turkish_Meanings\ncolumn wordID long\ncolumn meaning memo\ncolumn sampleStatement text\nrows\n1\t" +
           std::string(meaning) + "\tÇımê to rındê.\n2\tbaş\t\\N\n\\.\n";
}

const std::string before = dictionary("çım", "göz");
const std::string after = dictionary("goş", "kulak");

// A change to the file after a store opened it, and what the next open finds.
struct FileChange {
    const char* name;
    std::function<void(const std::filesystem::path&)> change;
    std::optional<int> nextOpenError;  // the error of the next open, if it fails
    bool leavesTheNewDictionary;       // otherwise the next open succeeds with nothing changed
};

// Test names and failure messages show the case's name rather than its bytes.
void PrintTo(const FileChange& c, std::ostream* out) { *out << c.name; }

// Writes the bytes over the start of the file, leaving its length and the rest as they were.
void overwriteStart(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::in | std::ios::out)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

const FileChange changes[] = {
    {"Deleted", [](const auto& file) { std::filesystem::remove(file); }, 3024, false},
    {"ReplacedByRename", [](const auto& file) { std::filesystem::rename(testing::writeTestDatabase(after), file); },
     std::nullopt, true},
    {"RewrittenInPlace",
     [](const auto& file) { testing::writeBytes(file, testing::readBytes(testing::writeTestDatabase(after))); },
     std::nullopt, true},
    {"TruncatedToNothing", [](const auto& file) { std::filesystem::resize_file(file, 0); }, 3343, false},
    {"TruncatedWithinAPage", [](const auto& file) { std::filesystem::resize_file(file, 3 * 4096 + 123); }, 3343, false},
    {"TruncatedAtAPage", [](const auto& file) { std::filesystem::resize_file(file, 4 * 4096); }, 3343, false},
    {"OverwrittenWithText", [](const auto& file) { overwriteStart(file, std::string(std::size_t{8} * 4096, 'x')); },
     3343, false},
    {"ReplacedByADirectory",
     [](const auto& file) {
         std::filesystem::remove(file);
         std::filesystem::create_directory(file);
     },
     3051, false},
};

class FileChangeTest : public ::testing::TestWithParam<FileChange> {};

TEST_P(FileChangeTest, OpenStoreKeepsItsSnapshotAndTheNextOpenReadsTheFileAsItIs) {
    const FileChange& c = GetParam();
    const std::filesystem::path file = testing::writeTestDatabase(before);
    DictionaryStore store(ZazakiToTurkish, "", file);
    store.open();
    const std::string snapshot = testing::snapshotOf(store);

    c.change(file);

    EXPECT_EQ(testing::snapshotOf(store), snapshot);
    MemoryLookupView view;
    WordLookup lookup(store, view);
    view.connect(lookup);
    view.changeFindText("çı");
    EXPECT_EQ(view.headword(), "çım");
    EXPECT_EQ(view.meaning(), "göz");
    EXPECT_EQ(view.sample(), "Çımê to rındê.");

    try {
        const std::string next = testing::storeSnapshot(ZazakiToTurkish, file);
        EXPECT_FALSE(c.nextOpenError.has_value()) << "the next open read a file that is not there to read";
        EXPECT_EQ(next, testing::storeSnapshot(ZazakiToTurkish,
                                               testing::writeTestDatabase(c.leavesTheNewDictionary ? after : before)));
    } catch (const StoreError& error) {
        EXPECT_EQ(std::optional<int>(error.number()), c.nextOpenError) << error.description();
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, FileChangeTest, ::testing::ValuesIn(changes),
                         [](const ::testing::TestParamInfo<FileChange>& info) { return std::string(info.param.name); });

// Two stores over one file are two snapshots: the later one sees the file as it then was.
TEST(FileChangeTest, StoresOpenedBeforeAndAfterAChangeKeepTheirOwnSnapshots) {
    const std::filesystem::path file = testing::writeTestDatabase(before);
    DictionaryStore first(ZazakiToTurkish, "", file);
    first.open();
    std::filesystem::rename(testing::writeTestDatabase(after), file);
    DictionaryStore second(ZazakiToTurkish, "", file);
    second.open();
    EXPECT_EQ(first.findHeadwordId("çım"), 1);
    EXPECT_EQ(first.findHeadwordId("goş"), std::nullopt);
    EXPECT_EQ(second.findHeadwordId("goş"), 1);
    EXPECT_EQ(second.findHeadwordId("çım"), std::nullopt);
}

// When a change comes during the open: after the header and the catalog were checked and libmdb
// read the catalog, or after that and the check of the tables' definitions, which libmdb read.
enum class Moment { AfterTheCatalog, AfterTheDefinitions };

const FileChange changesDuringOpen[] = {
    {"Deleted", [](const auto& file) { std::filesystem::remove(file); }, std::nullopt, false},
    {"ReplacedByRename", [](const auto& file) { std::filesystem::rename(testing::writeTestDatabase(after), file); },
     std::nullopt, false},
    {"RewrittenInPlace",
     [](const auto& file) { testing::writeBytes(file, testing::readBytes(testing::writeTestDatabase(after))); },
     std::nullopt, false},
    {"TruncatedToNothing", [](const auto& file) { std::filesystem::resize_file(file, 0); }, std::nullopt, false},
    {"TruncatedAfterTheCatalog", [](const auto& file) { std::filesystem::resize_file(file, 3 * 4096); }, std::nullopt,
     false},
    {"TruncatedWithinAPage", [](const auto& file) { std::filesystem::resize_file(file, 5 * 4096 + 123); }, std::nullopt,
     false},
    {"OverwrittenWithText", [](const auto& file) { overwriteStart(file, std::string(std::size_t{8} * 4096, 'x')); },
     std::nullopt, false},
};

// The texts of every row of the two tables, read through the reader as the store reads them,
// with `change` made at `moment`.
std::vector<std::string> rowsOf(const std::filesystem::path& file, Moment moment,
                                const std::function<void(const std::filesystem::path&)>& change) {
    const ColumnRequest headwordColumns[] = {{"wordID", ColumnKind::Number}, {"word", ColumnKind::Text}};
    const ColumnRequest meaningColumns[] = {
        {"wordID", ColumnKind::Number}, {"meaning", ColumnKind::Text}, {"sampleStatement", ColumnKind::Text}};
    const MdbTableReader reader(file, file.string());
    if (moment == Moment::AfterTheCatalog) change(file);
    const MdbTableReader::Table tables[] = {reader.findTable("zazaki_words", headwordColumns),
                                            reader.findTable("Turkish_Meanings", meaningColumns)};
    if (moment == Moment::AfterTheDefinitions) change(file);
    std::vector<std::string> rows;
    for (const MdbTableReader::Table& table : tables) {
        reader.anotherHandle().readRows(table, 0, table.pageCount(), [&](std::span<const FieldValue> values) {
            std::string row;
            for (const FieldValue& value : values)
                row += value.isNull ? "NULL|" : std::string(value.text) + std::to_string(value.number) + "|";
            rows.push_back(row);
        });
    }
    return rows;
}

class FileChangeDuringOpenTest : public ::testing::TestWithParam<std::tuple<FileChange, Moment>> {};

TEST_P(FileChangeDuringOpenTest, GivesTheWholeTablesOrOurErrorAndNothingElse) {
    const auto& [c, moment] = GetParam();
    const std::filesystem::path file = testing::writeTestDatabase(before);
    const std::vector<std::string> sound = rowsOf(file, moment, [](const auto&) {});
    ASSERT_FALSE(sound.empty());

    std::vector<std::string> rows;
    std::optional<int> error;
    std::string written;
    {
        const testing::CapturedOutput output;
        try {
            rows = rowsOf(file, moment, c.change);
        } catch (const StoreError& refusal) {
            error = refusal.number();
        }
        written = output.written();
    }
    EXPECT_EQ(written, "");
    if (error) {
        EXPECT_EQ(*error, 3343);
    } else {
        EXPECT_EQ(rows, sound);
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, FileChangeDuringOpenTest,
                         ::testing::Combine(::testing::ValuesIn(changesDuringOpen),
                                            ::testing::Values(Moment::AfterTheCatalog, Moment::AfterTheDefinitions)),
                         [](const ::testing::TestParamInfo<std::tuple<FileChange, Moment>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Moment::AfterTheCatalog ? "AfterTheCatalog"
                                                                                        : "AfterTheDefinitions");
                         });

// Opens of the file, one after the other, while another thread truncates it and writes it back
// over and over, as a copy onto the dictionary would: every open gives the tables whole or one
// error of ours, and nothing reaches stdout or stderr, where libmdb would complain of pages that
// it finds missing while it reads.
TEST(FileChangeDuringOpenTest, OpensWhileTheFileIsTruncatedAndRewrittenPrintNothing) {
    const std::filesystem::path file = testing::writeTestDatabase(before);
    const std::string bytes = testing::readBytes(file);
    const std::string sound = testing::storeSnapshot(ZazakiToTurkish, file);
    constexpr int opens = 2000;
    std::vector<std::string> faults;
    std::string written;
    {
        const testing::CapturedOutput output;
        std::atomic<bool> done{false};
        std::thread rewriter([&] {
            for (std::uintmax_t size = 0; !done; size = (size + std::uintmax_t{3} * 4096 + 123) % bytes.size()) {
                std::filesystem::resize_file(file, size);
                testing::writeBytes(file, bytes);
            }
        });
        for (int open = 0; open < opens; ++open) {
            try {
                if (testing::storeSnapshot(ZazakiToTurkish, file) != sound)
                    faults.push_back("an answer differs from the file's");
            } catch (const StoreError& error) {
                if (error.number() != 3343 && error.number() != 3024)
                    faults.push_back("error " + std::to_string(error.number()));
            }
        }
        done = true;
        rewriter.join();
        written = output.written();
    }
    EXPECT_EQ(written, "");
    EXPECT_EQ(faults, std::vector<std::string>{});
}

}  // namespace
}  // namespace velorin
