// Names shown as the shell would take them back: the quoted word, read by bash, is the name.

#include "store/ShellQuoted.h"
#include "tests/support/RunProcess.h"

#include <gtest/gtest.h>

#include <string>

namespace velorin {
namespace {

struct QuoteCase {
    const char* name;
    std::string bytes;
    std::string word;
};

void PrintTo(const QuoteCase& c, std::ostream* out) { *out << c.name; }

class ShellQuotedTest : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(ShellQuotedTest, QuotesAsCoreutilsAndBashReadsTheNameBack) {
    const QuoteCase& c = GetParam();
    EXPECT_EQ(shellQuoted(c.bytes), c.word);
    EXPECT_EQ(betweenQuotes(c.bytes), c.word.substr(1, c.word.size() - 2));
    const testing::ProcessResult read = testing::runProcess({"bash", "-c", "printf %s " + c.word});
    EXPECT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(read.out, c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Names, ShellQuotedTest,
                         ::testing::Values(QuoteCase{"Plain", "/tmp/Zozizaro.mdb", "'/tmp/Zozizaro.mdb'"},
                                           QuoteCase{"Empty", "", "''"}, QuoteCase{"Blanks", "a b  c", "'a b  c'"},
                                           QuoteCase{"TurkishAndZazakiLetters", "çêşîûığ İ.mdb", "'çêşîûığ İ.mdb'"},
                                           QuoteCase{"Quote", "O'Neil", "'O'\\''Neil'"},
                                           QuoteCase{"IllFormedByte", "/tmp/a\xFF.mdb", "'/tmp/a'$'\\377''.mdb'"},
                                           QuoteCase{"OnlyAnIllFormedByte", "\xFF", "''$'\\377'''"},
                                           QuoteCase{"TwoIllFormedBytes", "a\xFF\xFE", "'a'$'\\377\\376'''"},
                                           QuoteCase{"CutSequence", "\xC3", "''$'\\303'''"},
                                           QuoteCase{"LineBreakAndTab", "a\nb\tc", "'a'$'\\012''b'$'\\011''c'"},
                                           QuoteCase{"C1Control", "a\xC2\x85", "'a'$'\\302\\205'''"},
                                           QuoteCase{"DollarAndBackslash", "$HOME\\x", "'$HOME\\x'"}),
                         [](const ::testing::TestParamInfo<QuoteCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velorin
