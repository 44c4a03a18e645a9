#include "search/DesktopSearch.h"
#include "search/ResultId.h"
#include "store/DictionaryStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace velorin {
namespace {

// The sample dictionary's two stores and the search over them.
class DesktopSearchTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        zazakiTurkish = new DictionaryStore(ZazakiToTurkish, "", VELORIN_SAMPLE_DATABASE);
        turkishZazaki = new DictionaryStore(TurkishToZazaki, "", VELORIN_SAMPLE_DATABASE);
        zazakiTurkish->open();
        turkishZazaki->open();
    }
    static void TearDownTestSuite() {
        delete zazakiTurkish;
        delete turkishZazaki;
    }

    static std::vector<std::string> idsOf(const std::vector<SearchResult>& results) {
        std::vector<std::string> ids;
        ids.reserve(results.size());
        for (const SearchResult& result : results) ids.push_back(result.id.text());
        return ids;
    }

    static inline DictionaryStore* zazakiTurkish = nullptr;
    static inline DictionaryStore* turkishZazaki = nullptr;
    const DesktopSearch search{{zazakiTurkish, turkishZazaki}};
};

TEST_F(DesktopSearchTest, FindsTheHeadwordsEachDirectionsWindowListsFirst) {
    struct Case {
        std::string findText;
        std::vector<std::string> ids;
    };
    const std::vector<Case> cases = {
        // Five of each direction at most, Zazaki-Tırki first, each in its window's order.
        {"ke",
         {"zazaki-turkish:kerdene", "zazaki-turkish:kerge", "zazaki-turkish:kerra", "zazaki-turkish:kewe",
          "zazaki-turkish:keye", "turkish-zazaki:keçi", "turkish-zazaki:kedi"}},
        // Case counts the Turkish way, as in the find box.
        {"İST", {"turkish-zazaki:İstanbul", "turkish-zazaki:istemek"}},
        // One character is a whole headword.
        {"a", {"zazaki-turkish:a"}},
        // A headword written twice is one result.
        {"yü", {"turkish-zazaki:yüksek", "turkish-zazaki:yüz"}},
        // The Turkish direction leaves out the marked headwords, as its window does.
        {"bilgisayar", {}},
        {"gure ker", {"zazaki-turkish:gure kerdene"}},
        // The find box's wildcards find nothing.
        {"%", {}},
        {"k%", {}},
        {"_e", {}},
        {"", {}},
    };
    for (const Case& test : cases) EXPECT_EQ(idsOf(search.find(test.findText)), test.ids) << test.findText;
}

TEST_F(DesktopSearchTest, ShowsTheHeadwordBoxAndTheFirstMeaning) {
    const auto results = search.find("ev");
    ASSERT_EQ(results.size(), 1U);
    EXPECT_EQ(results[0].name, "ev");
    EXPECT_EQ(results[0].description, "Tırki-Zazaki: 1. keye");
    EXPECT_EQ(search.find("kerdene").at(0).description, "Zazaki-Tırki: 1. yapmak");
    // Without a meaning the direction alone.
    EXPECT_EQ(search.find("yazlık").at(0).description, "Tırki-Zazaki");
}

TEST_F(DesktopSearchTest, EveryResultsIdNamesItAgain) {
    for (const std::string findText : {"ke", "a", "yü", "ev", "gure k", "İs"}) {
        for (const SearchResult& result : search.find(findText)) {
            const auto id = ResultId::parse(result.id.text());
            ASSERT_TRUE(id) << result.id.text();
            const auto described = search.describe(*id);
            ASSERT_TRUE(described) << result.id.text();
            EXPECT_EQ(described->id.text(), result.id.text());
            EXPECT_EQ(described->name, result.name);
            EXPECT_EQ(described->description, result.description);
        }
    }
}

TEST_F(DesktopSearchTest, AnIdOfNoListedHeadwordNamesNothing) {
    const std::vector<std::string> texts = {"",
                                            "kerdene",
                                            ":kerdene",
                                            "zazaki-turkish",
                                            "zazaki-turkish:",
                                            "zazaki-turkish:nosuchword",
                                            "klingon:kerdene",
                                            "Zazaki-Turkish:kerdene",
                                            "turkish-zazaki:kerdene",
                                            "zazaki-turkish:ker",
                                            "zazaki-turkish:%",
                                            "zazaki-turkish:ker_ene",
                                            "zazaki-turkish: kerdene",
                                            "turkish-zazaki:bilgisayar (nia)",
                                            "zazaki-turkish:kerdene\n",
                                            "zazaki-turkish:" + std::string(ResultId::maxHeadwordBytes + 1, 'k')};
    for (const std::string& text : texts) {
        const auto id = ResultId::parse(text);
        EXPECT_FALSE(id && search.describe(*id)) << text;
    }
}

}  // namespace
}  // namespace velorin
