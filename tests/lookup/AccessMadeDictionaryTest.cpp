// WordLookup over the dictionary's four tables as an Access designer makes them (indexes,
// AutoNumber IDs, compressed texts), inside a file that Access made. What the file holds is
// described beside it: 3000 headwords a direction, every 50th Turkish one marked "(nia)", two
// meanings "anlam N-K" / "mana N-K" with samples "Örnek cümle N K." / "Cumleyo nımune N K."
// for the headword whose wordID is N.

#include "lookup/MemoryLookupView.h"
#include "lookup/WordLookup.h"
#include "store/DictionaryStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace velorin {
namespace {

using ::testing::ElementsAreArray;

const std::filesystem::path accessMadeFile =
    std::filesystem::path(VELORIN_REALWORLD_DIR) / "dictionary-in-access-file.mdb";

struct AccessLookupCase {
    const DictionaryDirection* direction;
    std::string findText;
    std::vector<std::string> words;
    std::vector<std::string> meanings;
    std::string sample;
};

void PrintTo(const AccessLookupCase& c, std::ostream* out) {
    *out << c.direction->headwordTable << " '" << c.findText << "'";
}

class AccessMadeDictionaryTest : public ::testing::TestWithParam<AccessLookupCase> {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(accessMadeFile)) GTEST_SKIP() << accessMadeFile << " is absent";
    }
};

TEST_P(AccessMadeDictionaryTest, ShowsWhatTheFileHolds) {
    const AccessLookupCase& c = GetParam();
    DictionaryStore store(*c.direction, "", accessMadeFile);
    store.open();
    MemoryLookupView view;
    WordLookup lookup(store, view);
    view.connect(lookup);
    view.changeFindText(c.findText);
    EXPECT_THAT(view.words(), ElementsAreArray(c.words));
    EXPECT_EQ(view.headword(), c.words.front());
    EXPECT_THAT(view.meanings(), ElementsAreArray(c.meanings));
    EXPECT_EQ(view.sample(), c.sample);
}

// The wordIDs (857; 1919) are those of the file's rows, as mdb-export lists them.
INSTANTIATE_TEST_SUITE_P(Lookups, AccessMadeDictionaryTest,
                         ::testing::Values(AccessLookupCase{&ZazakiToTurkish,
                                                            "ab",
                                                            {"abçwlqg", "abjîmky", "abkf"},
                                                            {"1. anlam 857-0", "2. anlam 857-1"},
                                                            "Örnek cümle 857 0."},
                                           AccessLookupCase{&TurkishToZazaki,
                                                            "ab",
                                                            {"abdğ", "abefp", "abğxeeılşr", "abjbmîoy"},
                                                            {"1. mana 1919-0", "2. mana 1919-1"},
                                                            "Cumleyo nımune 1919 0."}));

// Every headword is read, and the Turkish direction hides its 60 marked ones.
TEST(AccessMadeDictionaryCountTest, ListsEveryHeadword) {
    if (!std::filesystem::exists(accessMadeFile)) GTEST_SKIP() << accessMadeFile << " is absent";
    for (const auto& [direction, listed] : {std::pair{&ZazakiToTurkish, 3000u}, std::pair{&TurkishToZazaki, 2940u}}) {
        DictionaryStore store(*direction, "", accessMadeFile);
        store.open();
        EXPECT_EQ(store.listHeadwords("%").size(), 3000u);
        MemoryLookupView view;
        WordLookup lookup(store, view);
        view.connect(lookup);
        view.changeFindText("%");
        EXPECT_EQ(view.words().size(), listed);
    }
}

}  // namespace
}  // namespace velorin
