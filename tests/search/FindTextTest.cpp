#include "search/FindText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace velorin {
namespace {

TEST(FindTextTest, JoinsTheWordsWithABlankUpToTwoHundredCharacters) {
    struct Case {
        QStringList words;
        std::optional<std::string> findText;
    };
    const QString twoHundred(200, QLatin1Char('k'));
    const QString twoHundredTwoByte(200, QChar(0x00E7));  // ç
    QString hundredSmileys;
    for (int i = 0; i < 100; ++i) hundredSmileys += QString::fromUcs4(U"\U0001F600", 1);
    const std::vector<Case> cases = {
        {{}, std::nullopt},
        {{QString()}, std::nullopt},
        {{QStringLiteral("ke")}, "ke"},
        {{QStringLiteral("gure"), QStringLiteral("ker")}, "gure ker"},
        {{QString(), QStringLiteral("ke")}, "ke"},
        {{twoHundred}, twoHundred.toStdString()},
        {{twoHundred + QLatin1Char('k')}, std::nullopt},
        {{twoHundred.left(100), twoHundred.left(99)}, (twoHundred.left(100) + ' ' + twoHundred.left(99)).toStdString()},
        {{twoHundred.left(100), twoHundred.left(100)}, std::nullopt},
        {{twoHundredTwoByte}, twoHundredTwoByte.toStdString()},
        // Characters outside the first plane count once.
        {{hundredSmileys + hundredSmileys}, (hundredSmileys + hundredSmileys).toStdString()},
        {{QStringList(10000, QStringLiteral("ke"))}, std::nullopt},
    };
    for (const Case& test : cases)
        EXPECT_EQ(findTextOf(test.words), test.findText) << test.words.join('|').toStdString();
}

TEST(FindTextTest, AQueryIsSplitAtWhiteSpace) {
    EXPECT_EQ(wordsOf(QStringLiteral("  gure \t ker\n")), (QStringList{QStringLiteral("gure"), QStringLiteral("ker")}));
    EXPECT_EQ(wordsOf(QStringLiteral(" ")), QStringList());
    EXPECT_EQ(wordsOf(QStringLiteral("ke")), QStringList{QStringLiteral("ke")});
}

}  // namespace
}  // namespace velorin
