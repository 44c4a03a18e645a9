// The fold of --ignore-accents: every letter of Zazaki and Turkish with a mark, in both cases,
// becomes its plain lower-case letter, and a plain letter stays what it is.

#include "store/text/AccentFold.h"

#include <gtest/gtest.h>

#include <string>

namespace velorin {
namespace {

struct FoldCase {
    std::string text;
    std::string folded;
};

void PrintTo(const FoldCase& c, std::ostream* out) { *out << "'" << c.text << "'"; }

class AccentFoldTest : public ::testing::TestWithParam<FoldCase> {};

TEST_P(AccentFoldTest, FoldsToThePlainLowerCaseLetters) {
    EXPECT_EQ(accentFold(GetParam().text), GetParam().folded);
    // The folded text is a fixed point, so that a plain find text finds its accented headword.
    EXPECT_EQ(accentFold(GetParam().folded), GetParam().folded);
}

INSTANTIATE_TEST_SUITE_P(
    Letters, AccentFoldTest,
    ::testing::Values(FoldCase{"çÇ", "cc"}, FoldCase{"şŞ", "ss"}, FoldCase{"ğĞ", "gg"}, FoldCase{"öÖ", "oo"},
                      FoldCase{"üÜ", "uu"}, FoldCase{"êÊ", "ee"}, FoldCase{"îÎ", "ii"}, FoldCase{"ûÛ", "uu"},
                      FoldCase{"âÂ", "aa"}, FoldCase{"iIİı", "iiii"}, FoldCase{"Çok", "cok"},
                      FoldCase{"şikandin", "sikandin"}, FoldCase{"destnimêj", "destnimej"},
                      FoldCase{"Öğretmen", "ogretmen"}, FoldCase{"IŞIK", "isik"}, FoldCase{"İstanbul", "istanbul"},
                      // Decomposed marks go as well; a fold that brings marks loses them too.
                      FoldCase{"e\u0302z", "ez"}, FoldCase{"\u0390", "\u03b9"}, FoldCase{"ß", "ss"},
                      // What is not a letter with a mark is kept, the wildcards too.
                      FoldCase{"ABC xyz", "abc xyz"}, FoldCase{"%_-.", "%_-."}, FoldCase{"", ""},
                      FoldCase{"a\xFF", "a\uFFFD"}));

}  // namespace
}  // namespace velorin
