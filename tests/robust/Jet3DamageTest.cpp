// Damages to the rows of an Access 97 (Jet 3) file, whose rows keep one-byte counts and offsets
// and a jump table: libmdb reads their offset table by counting back from the row's end, and a
// count larger than the row makes it index before the page. Each damage is made to the row that
// holds a known headword and must be refused (3343) by the direction that reads the table, while
// the other direction reads as from the sound file. Each case runs in a child process.

#include "jet/JetFormat.h"
#include "jet/LittleEndian.h"
#include "store/DictionaryStore.h"
#include "store/StoreError.h"
#include "tests/robust/BoundedRun.h"
#include "tests/robust/CapturedOutput.h"
#include "tests/support/FileBytes.h"
#include "tests/support/StoreSnapshot.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace velorin {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t jet3PageSize = jet::jet3Format.pageSize;
constexpr std::size_t jet3RowCountOffset = jet::jet3Format.rowCountOffset;

// "çêşîû" in code page 1254, the text that marks the damaged row.
const Bytes markedWord{0xe7, 0xea, 0xfe, 0xee, 0xfb};

std::string description() {
    std::string text = "jet3 1254\ntable zazaki_words\ncolumn wordID long\ncolumn note memo\ncolumn word text\nrows\n";
    for (int i = 1; i <= 20; ++i)
        text += std::to_string(i) + "\t" + std::string(200, 'n') + "\t" +
                (i == 7 ? "çêşîû" : "sere" + std::to_string(i)) + "\n";
    return text +
           "\\.\ntable Turkish_Meanings\ncolumn wordID long\ncolumn meaning text\ncolumn sampleStatement memo\nrows\n"
           "7\tgöz\tÇımê mı.\n\\.\n"
           "table turkish_words\ncolumn wordID long\ncolumn word text\nrows\n1\tbaş\n\\.\n"
           "table zazaki_Meanings\ncolumn wordID long\ncolumn meaning text\ncolumn sampleStatement "
           "text\nrows\n1\tsere\tSerê mı.\n\\.\n";
}

// Where the row that holds the marked word lies: [start, end) in the file, and its slot.
struct RowPlace {
    std::size_t start;
    std::size_t end;
    std::size_t slot;
};

RowPlace markedRow(const Bytes& bytes) {
    const auto at = static_cast<std::size_t>(
        std::search(bytes.begin(), bytes.end(), markedWord.begin(), markedWord.end()) - bytes.begin());
    const std::size_t page = at / jet3PageSize * jet3PageSize;
    const auto word = [&](std::size_t offset) {
        if (offset + 2 > bytes.size()) throw std::out_of_range("a value past the end of the file");
        return std::size_t{jet::read16(bytes, offset)};
    };
    std::size_t end = page + jet3PageSize;
    for (std::size_t row = 0; row < word(page + jet3RowCountOffset); ++row) {
        const std::size_t slot = page + jet3RowCountOffset + 2 + 2 * row;
        const std::size_t start = page + (word(slot) & jet::rowOffsetMask);
        if (start <= at && at < end) return {start, end, slot};
        end = start;
    }
    throw std::runtime_error("no row holds the marked word");
}

struct Jet3Damage {
    const char* name;
    std::function<void(Bytes&, const RowPlace&)> damage;
};

void PrintTo(const Jet3Damage& c, std::ostream* out) { *out << c.name; }

// The row ends with its variable count and a one-byte null mask (three columns).
const Jet3Damage jet3Damages[] = {
    {"VariableCountLargerThanItsRow", [](Bytes& b, const RowPlace& r) { b.at(r.end - 2) = 0xff; }},
    {"OffsetPastItsRow", [](Bytes& b, const RowPlace& r) { b.at(r.end - 3) = 0xfe; }},
    {"ColumnCountLargerThanItsRow", [](Bytes& b, const RowPlace& r) { b.at(r.start) = 0xff; }},
    {"RowOffsetPastThePage",
     [](Bytes& b, const RowPlace& r) {
         b.at(r.slot) = 0xff;
         b.at(r.slot + 1) = 0x1f;
     }},
};

class Jet3DamageTest : public ::testing::TestWithParam<Jet3Damage> {};

TEST_P(Jet3DamageTest, IsRefusedWhereTheTableIsRead) {
    const std::filesystem::path sound = testing::writeTestDatabase(description());
    const std::string soundFile = testing::readBytes(sound);
    Bytes bytes(soundFile.begin(), soundFile.end());
    const Bytes soundBytes = bytes;
    GetParam().damage(bytes, markedRow(bytes));
    ASSERT_NE(bytes, soundBytes);
    const std::filesystem::path damaged = testing::writeTestDatabase(description());
    testing::writeBytes(damaged, bytes);
    const std::string soundTurkish = testing::storeSnapshot(TurkishToZazaki, sound);

    const testing::BoundedOutcome outcome = testing::runBounded(
        [&](std::string& report) {
            int mismatches = 0;
            const testing::CapturedOutput output;
            try {
                testing::storeSnapshot(ZazakiToTurkish, damaged);
                report += "opened although damaged;";
                ++mismatches;
            } catch (const StoreError& error) {
                if (error.number() != 3343) {
                    report += "error " + std::to_string(error.number()) + ";";
                    ++mismatches;
                }
            }
            if (testing::storeSnapshot(TurkishToZazaki, damaged) != soundTurkish) {
                report += "the other direction read differently;";
                ++mismatches;
            }
            if (const std::string written = output.written(); !written.empty()) {
                report += "wrote onto stdout or stderr: " + written.substr(0, 300);
                ++mismatches;
            }
            return mismatches;
        },
        1024);
    ASSERT_TRUE(outcome.exited) << "ended by signal " << outcome.signal;
    EXPECT_EQ(outcome.status, 0) << outcome.report;
}

INSTANTIATE_TEST_SUITE_P(Damages, Jet3DamageTest, ::testing::ValuesIn(jet3Damages),
                         [](const ::testing::TestParamInfo<Jet3Damage>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velorin
