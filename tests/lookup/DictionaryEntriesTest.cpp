// The entries of a direction: the items of the window's word list, each with what a click on it
// shows, so that a headword written in several rows gives an entry for each row.

#include "lookup/DictionaryEntries.h"
#include "lookup/EntryText.h"
#include "tools/cli/JsonLinesExport.h"

#include "store/DictionaryStore.h"
#include "tests/support/DictionaryDescription.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace velorin {
namespace {

struct Expected {
    std::string headword;
    std::vector<std::vector<std::string>> meanings;  // item, meaning box, sample box
};

testing::DirectionTables tables(const DictionaryDirection& direction) {
    return {direction,
            {{"1", "su"},
             {"2", "su (nia)"},
             {"3", "\\N"},
             {"4", "ev"},
             {"5", "ev"},
             {"6", "kitap"},
             {"7", "é"},
             {"8", "e\xcc\x81"},
             {"9", "ça"},
             {"11", "ev"},
             {"12", "Ev"},
             {"13", "êv"},
             {"14", "su (nia)"}},
            {{"1", "av", "Av germ a."},
             {"2", "x", "y"},
             {"4", "keye", "  Ma şinê keye.  "},
             {"4", " xanî ", "x"},
             {"5", "çê", "its own"},
             {"7", "zé", ""},
             {"9", "çay", "Çay germ o."},
             {"10", "çay", "other"},
             {"11", "keye", "  "},
             {"12", "keye", "Büyük."},
             {"13", "keye", ""},
             {"14", "x", "z"}}};
}

std::vector<DictionaryEntry> entriesOf(const DictionaryDirection& direction, unsigned threads = 1,
                                       std::size_t perThread = 4096) {
    DictionaryStore store(direction, "",
                          testing::writeTestDatabase(testing::dictionaryDescription({tables(direction)})));
    store.open();
    DictionaryEntries entries(store, threads, perThread);
    std::vector<DictionaryEntry> all;
    while (const DictionaryEntry* entry = entries.next()) all.push_back(*entry);
    EXPECT_EQ(entries.next(), nullptr) << "after the last entry";
    return all;
}

void expectEntries(const std::vector<DictionaryEntry>& entries, const std::vector<Expected>& expected) {
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t index = 0; index < entries.size(); ++index) {
        SCOPED_TRACE(expected[index].headword);
        EXPECT_EQ(entries[index].headword, expected[index].headword);
        std::vector<std::vector<std::string>> meanings;
        for (const EntryMeaning& meaning : entries[index].meanings)
            meanings.push_back({meaning.item, meaning.meaning, meaning.sample});
        EXPECT_EQ(meanings, expected[index].meanings);
    }
}

// In the alphabet's order, an entry for each row: "ev" is written in three rows, each with its
// own meanings and samples; a meaning shows the sample of the headword's own row with its text,
// as stored (blanks and all) and trimmed, or, where that is blank, of the first row with the
// text. "Ev" and "êv" differ from "ev" and are headwords of their own, and so is the NFD "é",
// whose row has no meanings.
const std::vector<Expected> shared{
    {"ça", {{"1. çay", "çay", "Çay germ o."}}},
    {"é", {{"1. zé", "zé", ""}}},
    {"e\xcc\x81", {}},
    {"ev", {{"1. keye", "keye", "Ma şinê keye."}, {"2.  xanî ", "xanî", "x"}}},
    {"ev", {{"1. çê", "çê", "its own"}}},
    {"ev", {{"1. keye", "keye", "Ma şinê keye."}}},
    {"Ev", {{"1. keye", "keye", "Büyük."}}},
    {"êv", {{"1. keye", "keye", "Ma şinê keye."}}},
    {"kitap", {}},
    {"su", {{"1. av", "av", "Av germ a."}}},
};

TEST(DictionaryEntriesTest, TurkishToZazakiLeavesOutMarkedHeadwords) {
    expectEntries(entriesOf(TurkishToZazaki), shared);
}

TEST(DictionaryEntriesTest, ZazakiToTurkishKeepsMarkedHeadwords) {
    std::vector<Expected> expected = shared;
    expected.push_back({"su (nia)", {{"1. x", "x", "y"}}});
    expected.push_back({"su (nia)", {{"1. x", "x", "z"}}});
    expectEntries(entriesOf(ZazakiToTurkish), expected);
}

struct Clicking {
    unsigned threads;
    std::size_t perThread;
};

void PrintTo(const Clicking& c, std::ostream* out) {
    *out << c.threads << " threads, " << c.perThread << " headwords each";
}

class DictionaryEntriesClickingTest : public ::testing::TestWithParam<Clicking> {};

// Batches that end inside the list, a last batch that is not full, more lookups than headwords:
// the entries and their order stay those of one lookup clicking through the list.
TEST_P(DictionaryEntriesClickingTest, GiveTheEntriesOfOneLookup) {
    expectEntries(entriesOf(TurkishToZazaki, GetParam().threads, GetParam().perThread), shared);
}

INSTANTIATE_TEST_SUITE_P(ThreadsAndBatches, DictionaryEntriesClickingTest,
                         ::testing::Values(Clicking{2, 1}, Clicking{3, 2}, Clicking{4, 4}, Clicking{2, 5},
                                           Clicking{8, 1}, Clicking{1, 1}));

TEST(DictionaryEntriesTest, EntryTextPutsEachSampleOnTheLineAfterItsMeaning) {
    const std::vector<DictionaryEntry> entries = entriesOf(TurkishToZazaki);
    EXPECT_EQ(entryText(entries[3]), "1. keye\nMa şinê keye.\n2.  xanî \nx");
    EXPECT_EQ(entryText(entries[1]), "1. zé");
    EXPECT_EQ(entryText(entries[4]), "1. çê\nits own");
    EXPECT_EQ(entryText(entries[8]), "");
}

TEST(DictionaryEntriesTest, AJsonLineHoldsTheHeadwordAndTheBoxesOfEachMeaning) {
    const std::vector<DictionaryEntry> entries = entriesOf(TurkishToZazaki);
    std::ostringstream lines;
    for (const std::size_t index : {3U, 4U, 8U}) writeJsonLine(lines, entries[index]);
    EXPECT_EQ(lines.str(),
              "{\"headword\": \"ev\", \"meanings\": [{\"meaning\": \"keye\", \"sample\": \"Ma şinê keye.\"}, "
              "{\"meaning\": \"xanî\", \"sample\": \"x\"}]}\n"
              "{\"headword\": \"ev\", \"meanings\": [{\"meaning\": \"çê\", \"sample\": \"its own\"}]}\n"
              "{\"headword\": \"kitap\", \"meanings\": []}\n");
}

}  // namespace
}  // namespace velorin
