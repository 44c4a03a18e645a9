#include "bench/BaselineKeystroke.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace velorin::bench {
namespace {

// An engine that answers from fixed data and records every query it is asked.
struct RecordingEngine {
    std::map<std::string, std::vector<std::string>> headwordsByPattern;
    std::map<std::string, std::int64_t> ids;
    std::map<std::int64_t, std::vector<std::string>> meanings;
    std::vector<std::string> calls;

    std::vector<std::string> listHeadwords(const std::string& pattern) {
        calls.push_back("listHeadwords " + pattern);
        return headwordsByPattern[pattern];
    }
    std::optional<std::int64_t> findHeadwordId(const std::string& headword) {
        calls.push_back("findHeadwordId " + headword);
        const auto found = ids.find(headword);
        return found == ids.end() ? std::nullopt : std::optional(found->second);
    }
    std::vector<std::string> listMeanings(std::int64_t wordId) {
        calls.push_back("listMeanings " + std::to_string(wordId));
        return meanings[wordId];
    }
    std::optional<std::string> findSampleStatement(std::int64_t wordId, const std::string& meaning) {
        calls.push_back("findSampleStatement " + std::to_string(wordId) + " " + meaning);
        return std::nullopt;
    }
};

RecordingEngine engine() {
    RecordingEngine e;
    // The "ni%" list starts with an empty headword and a marked one, so how far a lookup goes down
    // it shows what it passes over. "zzz" has no id and "mm" no meanings, to stop a lookup at
    // those steps.
    e.headwordsByPattern = {{"ki%", {"kitab", "kitabxane"}},
                            {"a", {"a"}},
                            {"ni%", {"", "nia (nia)", "nimûne"}},
                            {"zz%", {"zzz"}},
                            {"mm%", {"mm"}}};
    e.ids = {{"kitab", 1}, {"a", 2}, {"nia (nia)", 3}, {"nimûne", 4}, {"mm", 5}};
    e.meanings = {{1, {"kitap", "defter"}}, {2, {"bir"}}, {3, {"yok"}}, {4, {"örnek"}}};
    return e;
}

struct KeystrokeCase {
    std::string name;
    std::string findText;
    bool hidesMarked;
    std::vector<std::string> expectedCalls;
};

class BaselineKeystrokeTest : public ::testing::TestWithParam<KeystrokeCase> {};

TEST_P(BaselineKeystrokeTest, RunsTheLookupsQueriesInOrder) {
    const KeystrokeCase& c = GetParam();
    RecordingEngine e = engine();
    // The direction decides whether marked headwords are hidden: for "ni" the log goes on with
    // "nia (nia)" in ZazakiToTurkish and with "nimûne" in TurkishToZazaki.
    const DictionaryDirection direction = c.hidesMarked ? TurkishToZazaki : ZazakiToTurkish;
    runBaselineKeystroke(e, direction, c.findText);
    EXPECT_EQ(e.calls, c.expectedCalls);
}

INSTANTIATE_TEST_SUITE_P(
    Keystrokes, BaselineKeystrokeTest,
    ::testing::Values(
        KeystrokeCase{"Prefix",
                      "ki",
                      false,
                      {"listHeadwords ki%", "findHeadwordId kitab", "listMeanings 1", "findSampleStatement 1 kitap"}},
        KeystrokeCase{"OneCharacterIsMatchedWhole",
                      "a",
                      false,
                      {"listHeadwords a", "findHeadwordId a", "listMeanings 2", "findSampleStatement 2 bir"}},
        KeystrokeCase{"EmptyTextAsksNothing", "", false, {}},
        KeystrokeCase{"EmptyHeadwordIsPassedOver",
                      "ni",
                      false,
                      {"listHeadwords ni%", "findHeadwordId nia (nia)", "listMeanings 3", "findSampleStatement 3 yok"}},
        KeystrokeCase{"MarkedHeadwordIsPassedOverWhereHidden",
                      "ni",
                      true,
                      {"listHeadwords ni%", "findHeadwordId nimûne", "listMeanings 4", "findSampleStatement 4 örnek"}},
        KeystrokeCase{"NoWordIdEndsIt", "zz", false, {"listHeadwords zz%", "findHeadwordId zzz"}},
        KeystrokeCase{"NoMeaningsEndsIt", "mm", false, {"listHeadwords mm%", "findHeadwordId mm", "listMeanings 5"}},
        KeystrokeCase{"NoHeadwordEndsIt", "qq", false, {"listHeadwords qq%"}}),
    [](const ::testing::TestParamInfo<KeystrokeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace velorin::bench
