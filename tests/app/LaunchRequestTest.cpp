// What a start asks for: its command line, the text it takes from a selection, and the tokens it
// hands on to the running program.
#include "app/ActivationToken.h"
#include "app/FindTextLimit.h"
#include "app/LaunchRequest.h"
#include "app/SelectionText.h"
#include "app/StartupNotification.h"
#include "tools/cli/UsageError.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace velorin {
namespace {

struct RequestCase {
    const char* name;
    std::vector<std::string> arguments;
    std::optional<std::size_t> direction;
    std::optional<QString> findText;
    bool findSelection;
};

void PrintTo(const RequestCase& request, std::ostream* out) { *out << request.name; }

// 200 characters, half of them outside the Basic Multilingual Plane (two UTF-16 units each).
const std::string twoHundredCharacters = std::string(100, 'a') + [] {
    std::string faces;
    for (int i = 0; i < 100; ++i) faces += "\xF0\x9F\x98\x80";
    return faces;
}();

const RequestCase requests[] = {
    {"Plain", {}, std::nullopt, std::nullopt, false},
    {"Window", {"--window", "turkish-zazaki"}, 1, std::nullopt, false},
    {"WindowAttached", {"--window=zazaki-turkish"}, 0, std::nullopt, false},
    {"FindAloneIsZazakiTurkish", {"--find", "de"}, 0, QStringLiteral("de"), false},
    {"FindInAWindow", {"--window", "turkish-zazaki", "--find", "ba"}, 1, QStringLiteral("ba"), false},
    {"FindTakesAnOptionLikeText", {"--find", "--help"}, 0, QStringLiteral("--help"), false},
    {"FindEmpty", {"--find="}, 0, QStringLiteral(""), false},
    {"FindTwoHundredCharacters",
     {"--find", twoHundredCharacters},
     0,
     QString::fromStdString(twoHundredCharacters),
     false},
    {"FindSelection", {"--find-selection"}, 0, std::nullopt, true},
    {"FindSelectionInAWindow", {"--find-selection", "--window", "turkish-zazaki"}, 1, std::nullopt, true},
};

class LaunchRequestTest : public testing::TestWithParam<RequestCase> {};

TEST_P(LaunchRequestTest, ReadsTheRequest) {
    const LaunchRequest request = parseLaunchRequest(GetParam().arguments);
    EXPECT_EQ(request.window.direction, GetParam().direction);
    EXPECT_EQ(request.window.findText, GetParam().findText);
    EXPECT_EQ(request.findSelection, GetParam().findSelection);
    EXPECT_FALSE(request.help || request.version);
}

INSTANTIATE_TEST_SUITE_P(Requests, LaunchRequestTest, testing::ValuesIn(requests),
                         [](const auto& info) { return std::string(info.param.name); });

struct UsageCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* message;
};

void PrintTo(const UsageCase& usage, std::ostream* out) { *out << usage.name; }

const UsageCase usageErrors[] = {
    {"UnknownOption", {"--open"}, "unknown option '--open'"},
    {"MissingWindow", {"--window"}, "--window needs a value"},
    {"MissingFindText", {"--window", "zazaki-turkish", "--find"}, "--find needs a value"},
    {"UnknownDirection", {"--window", "zazaki"}, "unknown direction 'zazaki'"},
    {"Argument", {"de"}, "unexpected argument 'de'"},
    {"FindAndSelection", {"--find", "de", "--find-selection"}, "--find and --find-selection exclude each other"},
    {"ValueToAFlag", {"--find-selection=yes"}, "option '--find-selection' takes no value"},
    {"FindTooLong", {"--find", twoHundredCharacters + "a"}, "the find text is longer than 200 characters"},
};

class LaunchUsageTest : public testing::TestWithParam<UsageCase> {};

TEST_P(LaunchUsageTest, IsAUsageError) {
    try {
        parseLaunchRequest(GetParam().arguments);
        FAIL() << "no usage error";
    } catch (const UsageError& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(Errors, LaunchUsageTest, testing::ValuesIn(usageErrors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LaunchRequestTest, HelpAndVersionStandAlone) {
    EXPECT_TRUE(parseLaunchRequest(std::vector<std::string>{"-h"}).help);
    EXPECT_TRUE(parseLaunchRequest(std::vector<std::string>{"--help", "stray"}).help);
    EXPECT_TRUE(parseLaunchRequest(std::vector<std::string>{"--version"}).version);
    EXPECT_NE(launchUsage().find("--find-selection"), std::string::npos);
}

TEST(SelectionTextTest, TakesTheFirstLineTrimmedOfBlanksAndCut) {
    const struct {
        QString selected;
        QString findText;
    } cases[] = {
        {QStringLiteral("  dest  "), QStringLiteral("dest")},
        {QStringLiteral("dest\r\nsecond line"), QStringLiteral("dest")},
        {QStringLiteral(" derya \nbaba"), QStringLiteral("derya")},
        {QStringLiteral("\ndest"), QString()},
        {QStringLiteral("\tdest "), QStringLiteral("\tdest")},  // blanks are spaces only
        {QString(), QString()},
        {QString(250, u'x'), QString(200, u'x')},
    };
    for (const auto& [selected, findText] : cases)
        EXPECT_EQ(findTextOfSelection(selected), findText) << selected.toStdString();
}

TEST(FindTextLimitTest, CountsAndCutsCharactersNotUnits) {
    const QString faces = QString::fromStdString(twoHundredCharacters);
    EXPECT_EQ(characterCount(faces), 200);
    EXPECT_EQ(cutToFindTextLimit(faces + QStringLiteral("b")), faces);
    // A cut after the 200th character never splits the 201st, a pair of surrogates.
    const QString longer = QString(199, u'a') + QString::fromUtf8("\xF0\x9F\x98\x80\xF0\x9F\x98\x80");
    EXPECT_EQ(cutToFindTextLimit(longer), QString(199, u'a') + QString::fromUtf8("\xF0\x9F\x98\x80"));
}

TEST(ActivationTokenTest, PassesTextsOnlyThroughThePlatformData) {
    const ActivationToken token{QStringLiteral("wayland-token"), QStringLiteral("x11-id_TIME42")};
    const ActivationToken back = ActivationToken::fromPlatformData(token.platformData());
    EXPECT_EQ(back.activationToken, token.activationToken);
    EXPECT_EQ(back.startupId, token.startupId);
    EXPECT_TRUE(ActivationToken{}.platformData().isEmpty());

    const ActivationToken hostile = ActivationToken::fromPlatformData(
        {{QStringLiteral("activation-token"), 5}, {QStringLiteral("desktop-startup-id"), QString(1025, u'x')}});
    EXPECT_TRUE(hostile.activationToken.isEmpty());
    EXPECT_TRUE(hostile.startupId.isEmpty());
}

TEST(StartupNotificationTest, ReadsTheLaunchTimeAtTheEndOfAStartupId) {
    EXPECT_EQ(x11::launchTime(QStringLiteral("openbox-12-host-velorin-0_TIME4711")), 4711U);
    EXPECT_EQ(x11::launchTime(QStringLiteral("id_TIME4294967295")), 4294967295U);
    EXPECT_EQ(x11::launchTime(QStringLiteral("id_TIME4294967296")), std::nullopt);
    EXPECT_EQ(x11::launchTime(QStringLiteral("id_TIME12x")), std::nullopt);
    EXPECT_EQ(x11::launchTime(QStringLiteral("no time")), std::nullopt);
    EXPECT_EQ(x11::launchTime(QString()), std::nullopt);
}

}  // namespace
}  // namespace velorin
