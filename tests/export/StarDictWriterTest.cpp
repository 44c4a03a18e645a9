// The StarDict files' bytes: the .dict texts in the order added, the index sorted with
// network-order offsets and sizes, the .ifo options.

#include "tools/export/OutputFile.h"
#include "tools/export/StarDictWriter.h"

#include "tests/support/FileBytes.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <string>

namespace velorin {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

TEST(StarDictWriterTest, WritesTheTextsAsAddedAndTheIndexSorted) {
    const fs::path folder = testing::makeTemporaryDirectory();
    OutputFile dict(folder / "d.dict");
    StarDictWriter writer(dict);
    writer.add("çay", "1. çay");
    writer.add("av", "1. su\nEz av şımena.");
    writer.add("Av", "1. Awe");
    dict.close();
    OutputFile idx(folder / "d.idx");
    writer.writeIndex(idx);
    idx.close();

    EXPECT_EQ(testing::readBytes(folder / "d.dict"), "1. çay1. su\nEz av şımena.1. Awe");
    // "Av" and "av" fold alike, then "A" < "a"; "ç" (0xC3 0xA7) comes after every ASCII letter.
    EXPECT_EQ(testing::readBytes(folder / "d.idx"),
              "Av\0\0\0\0\x1c\0\0\0\x06"s
              "av\0\0\0\0\x07\0\0\0\x15"s
              "çay\0\0\0\0\0\0\0\0\x07"s);
    EXPECT_EQ(writer.wordCount(), 3U);
    EXPECT_EQ(writer.info(DictionaryInfo{"Zazaki-Tırki (Zozizaro.mdb)", "", "", "", ""}, idx.size()),
              "StarDict's dict ifo file\nversion=2.4.2\nbookname=Zazaki-Tırki (Zozizaro.mdb)\nwordcount=3\n"
              "idxfilesize=35\nsametypesequence=m\n");
    EXPECT_EQ(idx.size(), 35U);

    // Each spelling that differs points at its word's place in the sorted index: "Av" is 0,
    // "çay" is 2. The spelling "Av" of "av" is a word itself, which a synonym would hide, so it
    // is left out. The synonyms are sorted as the index is.
    OutputFile syn(folder / "d.syn");
    const auto spelling = [](std::string_view word) {
        return word == "çay" ? "cay"s : word == "Av" ? "zz"s : word == "av" ? "Av"s : std::string(word);
    };
    EXPECT_EQ(writer.writeSynonyms(syn, spelling), 2U);
    syn.close();
    EXPECT_EQ(testing::readBytes(folder / "d.syn"),
              "cay\0\0\0\0\x02"s
              "zz\0\0\0\0\0"s);
}

TEST(StarDictWriterTest, TheInfoHoldsEveryFieldGivenOnALineOfItsOwn) {
    const fs::path folder = testing::makeTemporaryDirectory();
    OutputFile dict(folder / "d.dict");
    StarDictWriter writer(dict);
    writer.add("av", "1. su");
    const DictionaryInfo info{"Zazaki-Tırki (Zozizaro.mdb)", "Zazaki to Turkish,\nfrom /a/Zozizaro.mdb", "2026.12.24",
                              "https://example.org", "velorin@example.org"};
    EXPECT_EQ(writer.info(info, 11, 4),
              "StarDict's dict ifo file\nversion=2.4.2\nbookname=Zazaki-Tırki (Zozizaro.mdb)\nwordcount=1\n"
              "synwordcount=4\nidxfilesize=11\ndescription=Zazaki to Turkish, from /a/Zozizaro.mdb\n"
              "date=2026.12.24\nwebsite=https://example.org\nemail=velorin@example.org\nsametypesequence=m\n");
}

struct IndexableCase {
    std::string word;
    bool indexable;
};

class StarDictIndexableTest : public ::testing::TestWithParam<IndexableCase> {};

TEST_P(StarDictIndexableTest, TakesWordsOfAtMost255BytesWithoutNul) {
    EXPECT_EQ(StarDictWriter::canIndex(GetParam().word), GetParam().indexable);
}

INSTANTIATE_TEST_SUITE_P(Words, StarDictIndexableTest,
                         ::testing::Values(IndexableCase{"ev", true}, IndexableCase{std::string(255, 'a'), true},
                                           IndexableCase{std::string(256, 'a'), false},
                                           IndexableCase{std::string(253, 'a') + "ş", true},   // 255 bytes
                                           IndexableCase{std::string(254, 'a') + "ş", false},  // 256 bytes
                                           IndexableCase{"e\0v"s, false}, IndexableCase{"", false}));

}  // namespace
}  // namespace velorin
