// WordLookup over an in-memory view and dictionary files made with the Jet writer.

#include "RecordingView.h"

#include "lookup/WordLookup.h"
#include "store/DictionaryStore.h"
#include "tests/support/DictionaryDescription.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace velorin {
namespace {

using testing::DirectionTables;
using testing::RecordingView;
using Words = std::vector<std::string>;

// Everything a dictionary window shows.
struct Shown {
    Words words;
    // Index into words, or no value when no word is selected.
    std::optional<std::size_t> selectedWord;
    std::string headword;
    Words meanings;
    std::optional<std::size_t> selectedMeaning;
    std::string meaning;
    std::string sample;

    // Compares member by member, so one EXPECT_EQ on a Shown also checks the elements that should
    // be empty.
    friend bool operator==(const Shown&, const Shown&) = default;
};

// GoogleTest calls this for failure messages. The selected item gets a star: words av and ava with
// index 1 selected print as ["av", *"ava"].
void PrintTo(const Shown& shown, std::ostream* out) {
    const auto list = [out](const Words& items, std::optional<std::size_t> selected) {
        *out << "[";
        // An index never equals an empty optional, so a list without a selection prints no star.
        for (std::size_t index = 0; index < items.size(); ++index)
            *out << (index ? ", " : "") << (index == selected ? "*" : "") << "\"" << items[index] << "\"";
        *out << "]";
    };
    *out << "words ";
    list(shown.words, shown.selectedWord);
    *out << " headword \"" << shown.headword << "\" meanings ";
    list(shown.meanings, shown.selectedMeaning);
    *out << " meaning \"" << shown.meaning << "\" sample \"" << shown.sample << "\"";
}

// The state expected after an empty find text or a find without a match: empty lists, no
// selections, empty texts.
const Shown nothingShown{};

// A dictionary window over a fresh file: its store, its view and its lookup.
class Window {
public:
    // Members are built in the order they are declared: view, store_, lookup_. Both arguments of
    // lookup_ therefore exist when it is built, and it is destroyed before them. The store is
    // opened and the view connected here, so a test can send its first event at once.
    Window(const DictionaryDirection& direction, const DirectionTables& tables)
        : store_(direction, "", velorin::testing::writeTestDatabase(testing::dictionaryDescription({tables}))),
          lookup_(store_, view) {
        store_.open();
        view.connect(lookup_);
    }

    // RecordingView overrides none of these accessors, so taking a snapshot adds no entries of
    // theirs to the recorded calls.
    Shown shown() const {
        return {view.words(),    view.selectedWordIndex(),    view.headword(),
                view.meanings(), view.selectedMeaningIndex(), view.meaning(),
                view.sample()};
    }

    // Public, as the tests send their events through it and read its calls.
    RecordingView view;

private:
    DictionaryStore store_;
    WordLookup lookup_;
};

// --- Which headwords a find text lists ---

const DirectionTables patternDictionary{
    ZazakiToTurkish,
    {{"1", "a"},
     {"2", "ab"},
     {"3", "av"},
     {"4", "ava"},
     {"5", "avdel"},
     {"6", " av"},
     {"7", "ç"},
     {"8", "çay"},
     {"9", "é"},
     {"10", "éz"},
     {"11", "x"}},
    {{"1", "a-anlam", "a-örnek"}, {"3", "su", "Av germ a."}, {"6", "boşluk", "önünde boşluk"}},
};

struct PatternCase {
    std::string findText;
    // The complete list in its expected order, so an extra or misplaced headword fails the case
    // too.
    Words listed;
    std::string headword;  // the first listed, trimmed
};

void PrintTo(const PatternCase& c, std::ostream* out) { *out << "find \"" << c.findText << "\""; }

class FindTextTest : public ::testing::TestWithParam<PatternCase> {};

// Each case follows a find that filled every element, so that what stays is what the case shows.
TEST_P(FindTextTest, ListsTheMatchingHeadwordsAndShowsTheFirst) {
    Window window(ZazakiToTurkish, patternDictionary);
    window.view.changeFindText("av");
    // Guards the premise: if the first find left the sample empty, a later empty sample would
    // prove nothing.
    ASSERT_NE(window.shown().sample, "");

    window.view.changeFindText(GetParam().findText);

    const Shown shown = window.shown();
    EXPECT_EQ(shown.words, GetParam().listed);
    // Without a match the whole window must be empty. With one, the check stops at the selection
    // and headword, since some first headwords, such as ab, have no meanings in the dictionary.
    if (GetParam().listed.empty()) {
        EXPECT_EQ(shown, nothingShown);
    } else {
        EXPECT_EQ(shown.selectedWord, 0u);
        EXPECT_EQ(shown.headword, GetParam().headword);
    }
}

// "_" is one character long and is matched without a trailing wildcard, so it lists just the four
// headwords of one character. "a_" is matched as a beginning, so it lists ava and avdel besides ab
// and av. For "%" the stored " av" comes first, and its trimmed form is the headword shown.
INSTANTIATE_TEST_SUITE_P(
    ByLength, FindTextTest,
    ::testing::Values(
        // Empty: no query, all five elements empty.
        PatternCase{"", {}, ""},
        // One character: only a headword that is that character as a whole.
        PatternCase{"a", {"a"}, "a"}, PatternCase{"x", {"x"}, "x"}, PatternCase{"ç", {"ç"}, "ç"},
        PatternCase{"é", {"é"}, "é"},
        // e and a combining acute are one character, é, once composed.
        PatternCase{"e\u0301", {"é"}, "é"},
        // Longer: every headword that begins with the text, in headword order.
        PatternCase{"av", {"av", "ava", "avdel"}, "av"}, PatternCase{"ava", {"ava"}, "ava"},
        PatternCase{"ab", {"ab"}, "ab"}, PatternCase{"ça", {"çay"}, "çay"}, PatternCase{"zz", {}, ""},
        // Used as typed: a leading blank stays part of the text.
        PatternCase{" a", {" av"}, "av"}, PatternCase{"a ", {}, ""},
        // Not escaped: "%" and "_" keep their LIKE meaning.
        PatternCase{"%", {" av", "a", "ab", "av", "ava", "avdel", "ç", "çay", "é", "éz", "x"}, "av"},
        PatternCase{"_", {"a", "ç", "é", "x"}, "a"}, PatternCase{"a_", {"ab", "av", "ava", "avdel"}, "ab"}));

// The first row has an empty headword, and the second has \N, which stands for a field without a
// value.
TEST(FindText, LeavesOutHeadwordsWithoutText) {
    for (const DictionaryDirection& direction : {ZazakiToTurkish, TurkishToZazaki}) {
        SCOPED_TRACE(direction.headwordTable);
        Window window(direction,
                      {direction,
                       {{"1", ""}, {"2", "\\N"}, {"3", "ev"}},
                       {{"1", "boş", "boş örnek"}, {"2", "yok", "yok örnek"}, {"3", "keye", "Keye gırd a."}}});
        // "%" matches an empty text as well, so the pattern alone would not keep the first row
        // out. Both rows without text have meanings of their own, which would show if either were
        // listed and selected.
        window.view.changeFindText("%");
        EXPECT_EQ(window.shown(), (Shown{{"ev"}, 0, "ev", {"1. keye"}, 0, "keye", "Keye gırd a."}));
    }
}

// --- The "(nia)" marker ---

struct MarkerCase {
    DictionaryDirection direction;
    std::string headword;
    // Whether a find for "ka" shows the headword; if not, the window must end up empty.
    bool listed;
};

void PrintTo(const MarkerCase& c, std::ostream* out) {
    *out << c.direction.headwordTable << " \"" << c.headword << "\"";
}

class MarkerTest : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(MarkerTest, HidesMarkedHeadwordsInTheTurkishWindowOnly) {
    const MarkerCase& c = GetParam();
    Window window(
        c.direction,
        {c.direction, {{"1", c.headword}, {"2", "ev"}}, {{"1", "anlam", "örnek"}, {"2", "keye", "Keye gırd a."}}});
    // Fills the window with the second headword first, so a hidden headword has to clear real
    // content. "ev" does not match "ka", so nothing else can be listed by the next find.
    window.view.changeFindText("ev");
    window.view.changeFindText("ka");

    const Shown listed{{c.headword}, 0, c.headword, {"1. anlam"}, 0, "anlam", "örnek"};
    EXPECT_EQ(window.shown(), c.listed ? listed : nothingShown);
}

// The marker counts as the exact text "(nia)", at the end or in the middle: "ka(nia)lem" is
// hidden, while "kalem (NIA)", "kalem ( nia)" and the unclosed "kalem (nia" stay listed. The last
// two rows show that the Zazaki window keeps marked headwords.
INSTANTIATE_TEST_SUITE_P(
    Headwords, MarkerTest,
    ::testing::Values(
        MarkerCase{TurkishToZazaki, "kalem (nia)", false}, MarkerCase{TurkishToZazaki, "kalem(nia)", false},
        MarkerCase{TurkishToZazaki, "ka(nia)lem", false}, MarkerCase{TurkishToZazaki, "kalem (nia) (nia)", false},
        // The marker in every part of short and long headwords.
        MarkerCase{TurkishToZazaki, "ka(nia)", false}, MarkerCase{TurkishToZazaki, "kal(nia)", false},
        MarkerCase{TurkishToZazaki, "kalemle(nia)", false}, MarkerCase{TurkishToZazaki, "kalemler(nia)", false},
        MarkerCase{TurkishToZazaki, "kalemleri(nia)", false}, MarkerCase{TurkishToZazaki, "kalemlerim(nia)", false},
        MarkerCase{TurkishToZazaki, "kalemleriniz(ni", true}, MarkerCase{TurkishToZazaki, "kalemlerimiz(nia)", false},
        MarkerCase{TurkishToZazaki, "kalemlerimizden (nia) x", false}, MarkerCase{TurkishToZazaki, "ka(ni", true},
        MarkerCase{TurkishToZazaki, "kale", true}, MarkerCase{TurkishToZazaki, "kalemlerimizden (ni)a", true},
        MarkerCase{TurkishToZazaki, "kalem (NIA)", true}, MarkerCase{TurkishToZazaki, "kalem (Nia)", true},
        MarkerCase{TurkishToZazaki, "kalem (nia", true}, MarkerCase{TurkishToZazaki, "kalem nia)", true},
        MarkerCase{TurkishToZazaki, "kalem ( nia)", true}, MarkerCase{ZazakiToTurkish, "kalem (nia)", true},
        MarkerCase{ZazakiToTurkish, "ka(nia)lem", true}));

// Both headwords match the find, and only the second may be listed. Its index is 0 in the list
// shown, so a selection based on the rows found would bring up "qelem" instead of "qelemi".
TEST(Marker, SelectsTheFirstHeadwordListedNotTheFirstFound) {
    Window window(TurkishToZazaki, {TurkishToZazaki,
                                    {{"1", "kalem (nia)"}, {"2", "kalemler"}},
                                    {{"1", "qelem", "Qelem o yo."}, {"2", "qelemi", "Qelemi ê mı yê."}}});
    window.view.changeFindText("kalem");
    EXPECT_EQ(window.shown(), (Shown{{"kalemler"}, 0, "kalemler", {"1. qelemi"}, 0, "qelemi", "Qelemi ê mı yê."}));
}

// --- The selection chain ---

TEST(Chain, EachEventRunsItsHandlingOnceNestedInTheSelect) {
    Window window(ZazakiToTurkish, {ZazakiToTurkish,
                                    {{"1", "av"}, {"2", "ava"}},
                                    {{"1", "su", "Ez av şımena."}, {"1", "dere", "Dere pêşt a."}, {"2", "x", "y"}}});
    RecordingView& view = window.view;

    view.changeFindText("av");
    EXPECT_EQ(view.calls, (Words{"setHeadword()",
                                 "setMeaning()",
                                 "setSample()",
                                 "clearWords",
                                 "clearMeanings",
                                 "findText",
                                 "appendWords(av, ava)",
                                 "selectFirstWord{",
                                 "selectedWord",
                                 "setHeadword(av)",
                                 "clearMeanings",
                                 "appendMeaning(1. su)",
                                 "appendMeaning(2. dere)",
                                 "selectFirstMeaning{",
                                 "selectedMeaning",
                                 "setMeaning(su)",
                                 "selectedWord",
                                 "setSample(Ez av şımena.)",
                                 "}selectFirstMeaning",
                                 "}selectFirstWord"}));

    view.calls.clear();
    view.selectWord(1);
    EXPECT_EQ(view.calls,
              (Words{"selectedWord", "setHeadword(ava)", "clearMeanings", "appendMeaning(1. x)", "selectFirstMeaning{",
                     "selectedMeaning", "setMeaning(x)", "selectedWord", "setSample(y)", "}selectFirstMeaning"}));

    view.calls.clear();
    view.selectWord(0);
    view.calls.clear();
    view.selectMeaning(1);
    EXPECT_EQ(view.calls, (Words{"selectedMeaning", "setMeaning(dere)", "selectedWord", "setSample(Dere pêşt a.)"}));
    EXPECT_EQ(window.shown(), (Shown{{"av", "ava"}, 0, "av", {"1. su", "2. dere"}, 1, "dere", "Dere pêşt a."}));

    view.calls.clear();
    view.changeFindText("");
    EXPECT_EQ(view.calls,
              (Words{"setHeadword()", "setMeaning()", "setSample()", "clearWords", "clearMeanings", "findText"}));
    EXPECT_EQ(window.shown(), nothingShown);
}

// --- Meaning items ---

TEST(MeaningItems, AreNumberedPastNineAndSelectedByTheirMeaningAlone) {
    // All the meanings added below share wordID 1, so the single headword lists twelve items.
    DirectionTables tables{ZazakiToTurkish, {{"1", "ro"}}, {}};
    Words items;
    for (int number = 1; number <= 12; ++number) {
        const std::string n = std::to_string(number);
        tables.meanings.push_back({"1", "anlam" + n, "örnek" + n});
        items.push_back(std::string(n).append(". anlam").append(n));
    }
    Window window(ZazakiToTurkish, tables);
    window.view.changeFindText("ro");
    EXPECT_EQ(window.shown().meanings, items);

    // The order jumps between numbers of one and two digits. Index 9 is "10. anlam10" and must
    // show "anlam10"; cutting a fixed three characters would leave a blank in front of it.
    for (const std::size_t index : {9u, 0u, 10u, 8u, 11u, 1u}) {
        SCOPED_TRACE(items[index]);
        window.view.selectMeaning(index);
        const std::string n = std::to_string(index + 1);
        EXPECT_EQ(window.shown(), (Shown{{"ro"}, 0, "ro", items, index, "anlam" + n, "örnek" + n}));
    }
}

// The meaning is looked up as listed and shown trimmed; "su" stands first in the table, so a
// lookup by a trimmed text would find its sample sentence instead.
TEST(MeaningItems, AreLookedUpAsListedAndShownTrimmed) {
    // One listed item, with the meaning and the sample sentence that must be shown once it is
    // selected.
    struct Click {
        std::string item;
        std::string meaning;
        std::string sample;
    };
    // Trimming takes off plain blanks but keeps the tab of item 4 and the no-break spaces of item
    // 9. Item 5 has an empty meaning and still finds its sample, and item 6 loses its own number
    // but not the "1. " that belongs to the meaning.
    const std::vector<Click> clicks{
        {"1. su", "su", "S1"},     {"2. su ", "su", "S2"}, {"3.  su", "su", "S3"},
        {"4. \tsu", "\tsu", "S4"}, {"5. ", "", "S5"},      {"6. 1. ev", "1. ev", "S6"},
        {"7. 12", "12", ""},       {"8. 10", "10", "S8"},  {"9. \u00a0su\u00a0", "\u00a0su\u00a0", "S9"},
    };
    // Some samples are stored with blanks around them, such as "  S2  ", and are expected trimmed.
    // "\\tsu" is a written escape that reaches the window as a real tab.
    Window window(ZazakiToTurkish, {ZazakiToTurkish,
                                    {{"1", "av"}},
                                    {{"1", "su", "S1"},
                                     {"1", "su ", "  S2  "},
                                     {"1", " su", "S3 "},
                                     {"1", "\\tsu", " S4"},
                                     {"1", "", "S5"},
                                     {"1", "1. ev", "S6"},
                                     {"1", "12", "\\N"},
                                     {"1", "10", "S8"},
                                     {"1", "\u00a0su\u00a0", "S9"}}});
    window.view.changeFindText("av");
    Words items;
    for (const Click& click : clicks) items.push_back(click.item);
    // The loop below pairs clicks with items by index, so its results mean nothing unless the list
    // matches first.
    ASSERT_EQ(window.shown().meanings, items);

    // In table order, so that the meaning without a sample sentence follows one with a sentence.
    for (std::size_t index = 0; index < clicks.size(); ++index) {
        SCOPED_TRACE(clicks[index].item);
        window.view.selectMeaning(index);
        EXPECT_EQ(window.shown(), (Shown{{"av"}, 0, "av", items, index, clicks[index].meaning, clicks[index].sample}));
    }
}

// Two headwords with one meaning text: each shows its own row's sample, and one whose own row
// has none (NULL, empty or blanks alone) the first row's with the text.
TEST(MeaningItems, ShowTheSampleOfTheHeadwordsOwnRowOrElseOfTheFirstRowWithTheMeaning) {
    Window window(ZazakiToTurkish, {ZazakiToTurkish,
                                    {{"1", "av"}, {"2", "ava"}, {"3", "avê"}, {"4", "avi"}, {"5", "avo"}},
                                    {{"1", "germ", "Av germ a."},
                                     {"2", "germ", "Ava germ a."},
                                     {"3", "germ", "  "},
                                     {"4", "germ", ""},
                                     {"5", "germ", "\\N"},
                                     {"5", "germ", "Later."}}});
    window.view.changeFindText("av");
    const Words listed{"av", "ava", "avê", "avi", "avo"};
    ASSERT_EQ(window.shown().words, listed);
    const std::vector<std::pair<Words, std::string>> shown{{{"1. germ"}, "Av germ a."},
                                                           {{"1. germ"}, "Ava germ a."},
                                                           {{"1. germ"}, "Av germ a."},
                                                           {{"1. germ"}, "Av germ a."},
                                                           // The first of its rows with the text is its own.
                                                           {{"1. germ", "2. germ"}, "Av germ a."}};
    for (const std::size_t item : {1u, 0u, 2u, 3u, 4u}) {
        window.view.selectWord(item);
        EXPECT_EQ(window.shown(),
                  (Shown{listed, item, listed[item], shown[item].first, 0, "germ", shown[item].second}));
    }
}

// --- Homographs ---

// "dewe" in three rows, each with meanings and samples of its own; "Dewe" and "dêwe" differ from
// it; "kalem (nia)" in two rows, which the Turkish-to-Zazaki window hides.
DirectionTables homographs(const DictionaryDirection& direction) {
    return {direction,
            {{"1", "dewe"},
             {"2", "Dewe"},
             {"3", "dewe"},
             {"4", "d\u00EAwe"},
             {"5", "kalem (nia)"},
             {"6", "dewe"},
             {"7", "kalem (nia)"},
             {"8", "kalem"}},
            {{"1", "köy", "Dewa ma."},
             {"2", "köy", "Büyük köy."},
             {"3", "köy", "Dewe d\u00EArî ya."},
             {"3", "deve", "Dewe vaşi wena."},
             {"4", "köy", ""},
             {"5", "qelem", "Qelemê ma."},
             {"6", "bucak", "\\N"},
             {"7", "qelem", "Qelemê şıma."},
             {"8", "kalem", "Kalem o yo."}}};
}

struct HomographClick {
    std::size_t item;
    std::string headword;
    Words meanings;
    Words samples;  // of each meaning, selected in turn
};

struct HomographCase {
    const DictionaryDirection* direction;
    std::string findText;
    Words listed;
    std::vector<HomographClick> clicks;
};

void PrintTo(const HomographCase& c, std::ostream* out) { *out << c.direction->headwordTable << " " << c.findText; }

class HomographTest : public ::testing::TestWithParam<HomographCase> {};

// The n-th item with a text shows the n-th row with it, in whatever order the items are clicked.
TEST_P(HomographTest, EachItemShowsItsOwnRow) {
    const HomographCase& c = GetParam();
    Window window(*c.direction, homographs(*c.direction));
    window.view.changeFindText(c.findText);
    ASSERT_EQ(window.shown().words, c.listed);
    for (const std::size_t pass : {0u, 1u}) {
        for (std::size_t i = 0; i < c.clicks.size(); ++i) {
            const HomographClick& click = c.clicks[pass == 0 ? i : c.clicks.size() - 1 - i];
            SCOPED_TRACE(click.item);
            window.view.selectWord(click.item);
            ASSERT_EQ(window.shown().meanings, click.meanings);
            for (std::size_t meaning = 0; meaning < click.meanings.size(); ++meaning) {
                window.view.selectMeaning(meaning);
                EXPECT_EQ(window.shown().headword, click.headword);
                EXPECT_EQ(window.shown().sample, click.samples[meaning]);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, HomographTest,
    ::testing::Values(HomographCase{&ZazakiToTurkish,
                                    "de",
                                    {"dewe", "dewe", "dewe", "Dewe"},
                                    {{0, "dewe", {"1. köy"}, {"Dewa ma."}},
                                     {1, "dewe", {"1. köy", "2. deve"}, {"Dewe d\u00EArî ya.", "Dewe vaşi wena."}},
                                     {2, "dewe", {"1. bucak"}, {""}},
                                     {3, "Dewe", {"1. köy"}, {"Büyük köy."}}}},
                      HomographCase{
                          &ZazakiToTurkish, "d\u00EAw", {"d\u00EAwe"}, {{0, "d\u00EAwe", {"1. köy"}, {"Dewa ma."}}}},
                      HomographCase{&ZazakiToTurkish,
                                    "ka",
                                    {"kalem", "kalem (nia)", "kalem (nia)"},
                                    {{0, "kalem", {"1. kalem"}, {"Kalem o yo."}},
                                     {1, "kalem (nia)", {"1. qelem"}, {"Qelemê ma."}},
                                     {2, "kalem (nia)", {"1. qelem"}, {"Qelemê şıma."}}}},
                      HomographCase{&TurkishToZazaki, "ka", {"kalem"}, {{0, "kalem", {"1. kalem"}, {"Kalem o yo."}}}},
                      HomographCase{&TurkishToZazaki,
                                    "dew",
                                    {"dewe", "dewe", "dewe", "Dewe"},
                                    {{2, "dewe", {"1. bucak"}, {""}},
                                     {1, "dewe", {"1. köy", "2. deve"}, {"Dewe d\u00EArî ya.", "Dewe vaşi wena."}}}}));

// --- Headwords ---

// The headword is looked up as listed: the untrimmed " av " has its own meanings.
TEST(Headwords, AreLookedUpAsListedAndShownTrimmed) {
    Window window(ZazakiToTurkish, {ZazakiToTurkish,
                                    {{"1", "av"}, {"2", " av "}},
                                    {{"1", "su", "Ez av şımena."}, {"2", "boşluk", "  Boşluklu.  "}}});
    // The find text begins with a blank, so it lists " av " and not "av". A lookup by the trimmed
    // headword would bring the meaning "su" of the other row.
    window.view.changeFindText(" a");
    EXPECT_EQ(window.shown(), (Shown{{" av "}, 0, "av", {"1. boşluk"}, 0, "boşluk", "Boşluklu."}));
}

struct DependentCase {
    std::string findText;
    // Index of the word to select after the find; without a value, the first word selected by the
    // find itself is what gets checked.
    std::optional<std::size_t> click;
    Shown expected;
};

void PrintTo(const DependentCase& c, std::ostream* out) {
    *out << "find \"" << c.findText << "\"";
    if (c.click) *out << ", click word " << *c.click;
}

class DependentElementsTest : public ::testing::TestWithParam<DependentCase> {};

// What depends on a headword without a wordID or without meanings, or on a meaning without a
// sample sentence, is emptied, never left from the headword shown before.
TEST_P(DependentElementsTest, AreEmptiedWhenTheSelectionHasNothingForThem) {
    // Each headword after the first lacks something different: avx has a wordID but no meanings,
    // avy has a meaning without a sample, and avz has no wordID.
    Window window(ZazakiToTurkish, {ZazakiToTurkish,
                                    {{"1", "av"}, {"2", "avx"}, {"3", "avy"}, {"\\N", "avz"}},
                                    {{"1", "su", "Ez av şımena."}, {"3", "dıme", "\\N"}}});
    window.view.changeFindText(GetParam().findText);
    // A find for "av" has just shown the first word with all its elements filled, so a click on
    // another word must clear whatever that word does not supply.
    if (GetParam().click) window.view.selectWord(*GetParam().click);
    EXPECT_EQ(window.shown(), GetParam().expected);
}

// Selecting a word leaves the word list as it is, so all four cases that find "av" expect this
// same list.
const Words avWords{"av", "avx", "avy", "avz"};

// Without meanings there is no selected meaning either, hence nullopt and not 0. For avy the
// meaning is selected and shown, and only the sample is empty. The last two cases reach such a
// headword through the find itself, without a click.
INSTANTIATE_TEST_SUITE_P(
    Selections, DependentElementsTest,
    ::testing::Values(DependentCase{"av", std::nullopt, {avWords, 0, "av", {"1. su"}, 0, "su", "Ez av şımena."}},
                      DependentCase{"av", 1, {avWords, 1, "avx", {}, std::nullopt, "", ""}},
                      DependentCase{"av", 2, {avWords, 2, "avy", {"1. dıme"}, 0, "dıme", ""}},
                      DependentCase{"av", 3, {avWords, 3, "avz", {}, std::nullopt, "", ""}},
                      DependentCase{"avx", std::nullopt, {{"avx"}, 0, "avx", {}, std::nullopt, "", ""}},
                      DependentCase{"avz", std::nullopt, {{"avz"}, 0, "avz", {}, std::nullopt, "", ""}}));

}  // namespace
}  // namespace velorin
