// The same dictionary written as Access 2000 (Jet 4) and as Access 97 (Jet 3, Turkish code page
// 1254), each plain and encoded, answers every lookup alike: the same headwords in the same
// order, the same meanings and samples, every Turkish and Zazaki letter intact. The headword
// tables hold a column of long texts before the word, so that in Jet 3 the word lies past the
// first 256 bytes of its row and is found through the row's jump table.

#include "store/DictionaryStore.h"
#include "store/StoreError.h"
#include "tests/support/TestDatabase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace velorin {
namespace {

using ::testing::ElementsAreArray;

struct FileFormat {
    const char* name;
    const char* header;  // the description's first lines
};

const FileFormat fileFormats[] = {{"Jet4", ""},
                                  {"Jet4Encoded", "encoded\n"},
                                  {"Jet3Turkish", "jet3 1254\n"},
                                  {"Jet3TurkishEncoded", "jet3 1254\nencoded\n"}};

const std::string padding(300, '.');

std::string headwordRow(int id, const std::string& word) {
    return std::to_string(id) + "\t" + padding + "\t" + word + "\n";
}

std::string meaningRow(int id, const std::string& meaning, const std::string& sample) {
    return std::to_string(id) + "\t" + meaning + "\t" + sample + "\n";
}

// Zazaki and Turkish headwords with every letter of the two alphabets that is not in ASCII, and a
// sample long enough to leave its row.
std::string dictionary(const FileFormat& format) {
    const std::string longSample = "Ğğ Iıİi Şş Çç Öö Üü Êê Îî Ûû " + std::string(2500, 'e');
    return std::string(format.header) +
           "table zazaki_words\ncolumn wordID long\ncolumn note memo\ncolumn word text 100\nrows\n" +
           headwordRow(1, "çım") + headwordRow(2, "êşkıj") + headwordRow(3, "îlam") + headwordRow(4, "ûsar") +
           headwordRow(5, "Çıme") + headwordRow(6, "ğewr") + headwordRow(7, "şiyaye") + headwordRow(8, "ışıq") +
           headwordRow(9, "İstanbul") + headwordRow(10, "cêr") + "\\.\n" +
           "table Turkish_Meanings\ncolumn wordID long\ncolumn meaning text 255\ncolumn sampleStatement memo\nrows\n" +
           meaningRow(1, "göz", "Çımê mı êşenê.") + meaningRow(1, "pınar", "Îlamê çımeyî.") +
           meaningRow(2, "ağrı", longSample) + meaningRow(9, "İstanbul", "Ez şiya İstanbul.") + "\\.\n" +
           "table turkish_words\ncolumn wordID long\ncolumn note memo\ncolumn word text 100\nrows\n" +
           headwordRow(1, "çiçek") + headwordRow(2, "ığdır") + headwordRow(3, "İğne") + headwordRow(4, "şeker") +
           headwordRow(5, "güneş (nia)") + headwordRow(6, "öğle") + headwordRow(7, "üzüm") + headwordRow(8, "Ilık") +
           "\\.\n" +
           "table zazaki_Meanings\ncolumn wordID long\ncolumn meaning text 255\ncolumn sampleStatement memo\nrows\n" +
           meaningRow(1, "vılık", "Vılıkê sûrî.") + meaningRow(3, "derzî", "Derzîya mı.") +
           meaningRow(4, "şekır", "Şekır şîrın o.") + "\\.\n";
}

// Everything the store answers for one direction, as one text.
std::string answers(const DictionaryDirection& direction, const std::filesystem::path& file) {
    DictionaryStore store(direction, "", file);
    store.open();
    std::string text;
    for (const char* pattern :
         {"%", "ç%", "Ç%", "ı%", "I%", "i%", "İ%", "ş%", "ğ%", "ê%", "î%", "û%", "_ı%", "%e%", "%ş%"}) {
        text += std::string(pattern) + ":";
        for (std::string_view word : store.listHeadwords(pattern)) text += " " + std::string(word);
        text += "\n";
    }
    for (std::string_view word : store.listHeadwords("%")) {
        const std::optional<WordId> id = store.findHeadwordId(word);
        text += std::string(word) + " = " + (id ? toString(*id) : "none") + ":";
        if (!id) continue;
        for (std::string_view meaning : store.listMeanings(*id)) {
            const auto sample = store.findSampleStatement(*id, meaning);
            text += " [" + std::string(meaning) + " / " + (sample ? std::string(*sample) : "none") + "]";
        }
        text += "\n";
    }
    return text;
}

using FormatCase = std::tuple<FileFormat, const DictionaryDirection*>;

class FileFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FileFormatTest, AnswersAsTheJet4File) {
    const auto& [format, direction] = GetParam();
    const auto file = testing::writeTestDatabase(dictionary(format));
    const auto jet4 = testing::writeTestDatabase(dictionary(fileFormats[0]));
    EXPECT_EQ(answers(*direction, file), answers(*direction, jet4));
}

// What the Jet 4 file itself answers, so that the formats agree on the right answers.
TEST_P(FileFormatTest, ListsEveryLetterInTheAlphabetsOrder) {
    const auto& [format, direction] = GetParam();
    DictionaryStore store(*direction, "", testing::writeTestDatabase(dictionary(format)));
    store.open();
    const std::vector<std::string> zazaki{"cêr",  "çım",      "Çıme", "êşkıj",  "ğewr",
                                          "ışıq", "İstanbul", "îlam", "şiyaye", "ûsar"};
    const std::vector<std::string> turkish{"çiçek", "güneş (nia)", "ığdır", "Ilık", "İğne", "öğle", "şeker", "üzüm"};
    EXPECT_THAT(store.listHeadwords("%"), ElementsAreArray(direction == &ZazakiToTurkish ? zazaki : turkish));
    if (direction == &ZazakiToTurkish) {
        EXPECT_THAT(store.listMeanings(1), ElementsAreArray({"göz", "pınar"}));
        EXPECT_EQ(store.findSampleStatement(1, "pınar"), "Îlamê çımeyî.");
        EXPECT_EQ(store.findSampleStatement(2, "ağrı"), "Ğğ Iıİi Şş Çç Öö Üü Êê Îî Ûû " + std::string(2500, 'e'));
        EXPECT_EQ(store.findHeadwordId("İstanbul"), 9);
    } else {
        EXPECT_THAT(store.listMeanings(4), ElementsAreArray({"şekır"}));
        EXPECT_EQ(store.findSampleStatement(3, "derzî"), "Derzîya mı.");
        EXPECT_EQ(store.findHeadwordId("Ilık"), 8);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, FileFormatTest,
                         ::testing::Combine(::testing::ValuesIn(fileFormats),
                                            ::testing::Values(&ZazakiToTurkish, &TurkishToZazaki)),
                         [](const ::testing::TestParamInfo<FormatCase>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == &ZazakiToTurkish ? "ZazakiTurkish" : "TurkishZazaki");
                         });

// An encoded file with a database password opens with that password only, in either version.
TEST(FileFormatCredentialTest, AnEncodedFileChecksItsPassword) {
    for (const char* version : {"", "jet3 1254\n"}) {
        const auto file =
            testing::writeTestDatabase(std::string(version) + "encoded\npassword Gizli123\n" +
                                       "table zazaki_words\ncolumn wordID long\ncolumn word text\nrows\n1\tsere\n\\.\n"
                                       "table Turkish_Meanings\ncolumn wordID long\ncolumn meaning text\n"
                                       "column sampleStatement memo\n");
        DictionaryStore right(ZazakiToTurkish, "Gizli123", file);
        right.open();
        EXPECT_THAT(right.listHeadwords("%"), ElementsAreArray({"sere"}));
        DictionaryStore wrong(ZazakiToTurkish, "gizli123", file);
        try {
            wrong.open();
            ADD_FAILURE() << "a wrong credential opened " << version << "an encoded file";
        } catch (const StoreError& error) {
            EXPECT_EQ(error.number(), 3031);
        }
    }
}

}  // namespace
}  // namespace velorin
