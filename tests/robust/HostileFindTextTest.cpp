// Find texts that no user means to type, through the whole lookup: they must neither crash nor
// mislead, and each gives the headwords that the LIKE rules give.

#include "lookup/MemoryLookupView.h"
#include "lookup/WordLookup.h"
#include "store/DictionaryStore.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace velorin {
namespace {

// The word lists in the cases below rest on exactly these eight headwords, so a new one may belong
// in several of them. Words 3, 4, 5 and 8 have no row of meanings.
const std::string dictionary =
    "table zazaki_words\ncolumn wordID long\ncolumn word text\nrows\n"
    "1\tsere\n2\tçım\n3\tçımê\n4\tê\n5\tîstasyon\n6\tکتاب\n7\t🙂 gırd\n8\tgoş\n\\.\n"
    "table Turkish_Meanings\ncolumn wordID long\ncolumn meaning text\ncolumn sampleStatement text\nrows\n"
    "1\tbaş\tSerê mı dejeno.\n2\tgöz\tÇımê to rındê.\n6\tkitap\t\\N\n7\tgülen yüz\t\\N\n\\.\n";

std::string repeated(std::string_view part, std::size_t times) {
    std::string text;
    text.reserve(part.size() * times);
    for (std::size_t i = 0; i < times; ++i) text += part;
    return text;
}

// Expected words: a literal list, or every headword (as the pattern "%" lists them).
struct HostileCase {
    // Also the last part of the GoogleTest name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    // A std::string rather than a C string, because some cases hold a NUL in the text.
    std::string findText;
    // An empty list is different from an empty optional: it says that no headword may be listed.
    std::optional<std::vector<std::string>> words;  // empty optional: every headword
};

// Test names and failure messages show the case's name rather than its bytes.
void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

const std::vector<HostileCase>& hostileCases() {
    using Words = std::vector<std::string>;
    // The find text matches from the start of a headword, and an underscore takes one character.
    // "__" leaves out only "ê", one character in two bytes; "_____" keeps "îstasyon" with eight
    // characters and "🙂 gırd" with six, but not "çımê", which has four characters in seven bytes.
    // The NUL case and the cut sequence both begin with "se": if the text were shortened to its
    // good part, "sere" would be listed, so the empty list shows that the rest counts.
    static const std::vector<HostileCase> cases{
        {"HundredThousandLetters", repeated("a", 100'000), Words{}},
        {"HundredThousandOfAHeadwordsLetters", "se" + repeated("re", 50'000), Words{}},
        {"HundredThousandPercentSigns", repeated("%", 100'000), std::nullopt},
        {"HundredThousandUnderscores", repeated("_", 100'000), Words{}},
        {"OnlyPercentAndUnderscore", "%_", std::nullopt},
        {"TwoUnderscoresNeedTwoCharacters", "__",
         Words{"çım", "çımê", "goş", "îstasyon", "sere", "کتاب", "🙂 gırd"}},
        {"UnderscoresCountCharactersNotBytes", "_____", Words{"îstasyon", "🙂 gırd"}},
        {"DecomposedAgainstPrecomposed", "c\u0327ım", Words{"çım", "çımê"}},
        {"DecomposedWholeWord", "c\u0327ıme\u0302", Words{"çımê"}},
        {"OnlyCombiningMarks", repeated("\u0301", 1000), Words{}},
        {"LetterWithManyCombiningMarks", "s" + repeated("\u0323", 5000), Words{}},
        {"RightToLeftLetters", "کت", Words{"کتاب"}},
        {"RightToLeftMarkAndLetters", "\u200fکت", Words{}},
        {"Emoji", "🙂 ", Words{"🙂 gırd"}},
        {"EmojiAsOneCharacter", "_ g", Words{"🙂 gırd"}},
        {"ControlCharacters", "\x01\x02\t\n\r\x1b", Words{}},
        {"EmbeddedNul", std::string("se\0", 3), Words{}},
        {"IllFormedUtf8", "\xff\xfe\xc3", Words{}},
        {"LoneSurrogateEncoded", "\xed\xa0\x80s", Words{}},
        {"OverlongEncodings", "\xc0\xafs\xe0\x80\xaf", Words{}},
        {"BeyondTheLastCodePoint", "\xf4\x90\x80\x80\xf8\x88\x80\x80\x80", Words{}},
        {"SequenceCutShortAtTheEnd", "se\xe2\x82", Words{}},
        {"IllFormedByteBeforeAHeadwordsLetters", "\x80sere", Words{}},
    };
    return cases;
}

class HostileFindTextTest : public ::testing::TestWithParam<HostileCase> {
protected:
    // GoogleTest counts the parameterized tests and the TEST_F at the end as two suites, so this
    // runs once for each and the second gets a fresh store. Within a suite the tests share one
    // open store and only read from it, each with its own view and lookup.
    static void SetUpTestSuite() {
        store_ = new DictionaryStore(ZazakiToTurkish, "", testing::writeTestDatabase(dictionary));
        store_->open();
    }
    static void TearDownTestSuite() { delete store_; }

    static DictionaryStore* store_;
};

DictionaryStore* HostileFindTextTest::store_ = nullptr;

TEST_P(HostileFindTextTest, ListsWhatTheLikeRulesGive) {
    const HostileCase& c = GetParam();
    MemoryLookupView view;
    WordLookup lookup(*store_, view);
    // Connected before the find text changes, so that the change reaches the lookup.
    view.connect(lookup);
    view.changeFindText(c.findText);

    std::vector<std::string> expected;
    if (c.words) {
        expected = *c.words;
    } else {
        // The store's own listing serves as the expectation, so these cases also compare the order
        // of the words.
        for (std::string_view word : store_->listHeadwords("%")) expected.emplace_back(word);
    }
    // A list of one word or none has no order to settle and takes the direct comparison below.
    if (c.words && expected.size() > 1) {
        // The literal lists above are in no particular order: the store's order is tested elsewhere.
        std::vector<std::string> listed = view.words();
        std::sort(listed.begin(), listed.end());
        // Sorting both sides the same way drops the order but keeps duplicates, so a headword
        // listed twice still fails.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(listed, expected);
    } else {
        EXPECT_EQ(view.words(), expected);
    }
    // The chain below the word list follows the first word as for any find text.
    EXPECT_EQ(view.headword(), view.words().empty() ? "" : view.words().front());
}

INSTANTIATE_TEST_SUITE_P(FindTexts, HostileFindTextTest, ::testing::ValuesIn(hostileCases()),
                         [](const ::testing::TestParamInfo<HostileCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(HostileFindTextTest, DecomposedInputShowsThePrecomposedHeadwordsMeaningAndSample) {
    MemoryLookupView view;
    WordLookup lookup(*store_, view);
    view.connect(lookup);
    view.changeFindText("c\u0327ım");
    // With an empty list at() throws, which fails the test here.
    EXPECT_EQ(view.headword(), view.words().at(0));
    // Only "çım" can give this meaning: "çımê" matches the find text too but has no row of
    // meanings. The list numbers its entries, while the single meaning checked next is bare.
    EXPECT_EQ(view.meanings(), std::vector<std::string>{"1. göz"});
    EXPECT_EQ(view.meaning(), "göz");
    EXPECT_EQ(view.sample(), "Çımê to rındê.");
}

}  // namespace
}  // namespace velorin
