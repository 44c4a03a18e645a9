// The order of a StarDict index against glib's g_ascii_strcasecmp and strcmp, which StarDict's
// tools sort with and its readers search with.

#include "tools/export/StarDictOrder.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace velorin {
namespace {

int sign(int number) { return (number > 0) - (number < 0); }

int starDictOrder(const std::string& a, const std::string& b) {
    const int folded = g_ascii_strcasecmp(a.c_str(), b.c_str());
    return sign(folded != 0 ? folded : std::strcmp(a.c_str(), b.c_str()));
}

TEST(StarDictOrderTest, OrdersEveryPairAsGlibDoes) {
    const std::vector<std::string> words{
        "",    "a",   "A",   "ab",  "aB",       "Ab",   "AB", "abc", "b",    "B",         "z",        "Z", "[",
        "_",   "`",   "{",   "~",   "@",        "0",    "9",  " ",   "a b",  "a-b",       "ç",        "Ç", "c",
        "C",   "ı",   "I",   "i",   "İ",        "ş",    "Ş",  "s",   "ê",    "e",         "E",        "î", "û",
        "çay", "Çay", "cay", "zon", "şımıtene", "\x7f", "ça", "Ça",  "\xff", "a\xc3\xa7", "A\xc3\x87"};
    for (const std::string& a : words)
        for (const std::string& b : words)
            EXPECT_EQ(sign(compareStarDictWords(a, b)), starDictOrder(a, b)) << "'" << a << "' against '" << b << "'";
}

}  // namespace
}  // namespace velorin
