// The sample dictionary exported by velorin-export and read back by sdcv, StarDict's console
// reader, against what velorin-lookup (the window's lookup) shows for the same headwords.

#include "StarDictFiles.h"
#include "Workspace.h"

#include "lookup/MemoryLookupView.h"
#include "lookup/WordLookup.h"
#include "store/DictionaryStore.h"
#include "store/text/AccentFold.h"
#include "tests/support/DictionaryDescription.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TestDatabase.h"
#include "tools/cli/DirectionName.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <glib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace velorin {
namespace {

namespace fs = std::filesystem;
using testing::Arguments;
using testing::ProcessResult;
using testing::Workspace;

const std::vector<std::string> directions{"zazaki-turkish", "turkish-zazaki"};

std::string bookname(const std::string& direction) {
    return (direction == "zazaki-turkish" ? "Zazaki-Tırki" : "Tırki-Zazaki") + std::string(" (Zozizaro.mdb)");
}

// The sample exported once per test process: both directions as StarDict, once with dictzip (when
// it is installed) and once without it on the PATH, and as JSON Lines.
class SampleExports {
public:
    static const SampleExports& get() {
        static const SampleExports exports;
        return exports;
    }

    fs::path stardict(const std::string& direction, bool compressed) const {
        return workspace.root() / (compressed ? "compressed" : "plain") / direction;
    }
    fs::path jsonl(const std::string& direction) const { return workspace.root() / (direction + ".jsonl"); }

    Workspace workspace;
    std::vector<ProcessResult> results;

private:
    SampleExports() {
        workspace.placeDictionary(VELORIN_SAMPLE_DATABASE);
        const fs::path noPrograms = workspace.root() / "no-programs";
        fs::create_directory(noPrograms);
        fs::create_directory(workspace.root() / "compressed");
        fs::create_directory(workspace.root() / "plain");
        for (const std::string& direction : directions) {
            results.push_back(workspace.exportDictionary({direction, stardict(direction, true).string()}));
            results.push_back(workspace.exportDictionary({direction, stardict(direction, false).string()},
                                                         {{"PATH", noPrograms.string()}}));
            results.push_back(workspace.exportDictionary({"--format", "jsonl", direction, jsonl(direction).string()}));
        }
    }
};

QJsonObject parseJson(const std::string& text) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << " in " << text;
    return document.object();
}

std::string text(const QJsonValue& value) { return value.toString().toStdString(); }

// What the window shows for one meaning after a click on it.
struct ShownMeaning {
    std::string item;
    std::string meaning;
    std::string sample;
};

// What the window shows after a click on each item of the word list with the headword's text,
// once the headword is typed into the find box; nothing when the list does not hold it.
std::optional<std::vector<std::vector<ShownMeaning>>> shownByLookupTool(const Workspace& workspace,
                                                                        const std::string& direction,
                                                                        const std::string& headword) {
    const auto lookUp = [&](const Arguments& options) {
        Arguments arguments = options;
        arguments.insert(arguments.begin(), "--json");
        arguments.insert(arguments.end(), {direction, headword});
        const ProcessResult result = workspace.lookUp(arguments);
        QJsonObject answer = parseJson(result.out);
        EXPECT_EQ(result.status, answer["words"].toArray().isEmpty() ? 1 : 0) << result.err;
        return answer;
    };

    const QJsonArray words = lookUp({})["words"].toArray();
    std::vector<std::vector<ShownMeaning>> entries;
    for (qsizetype listed = 0; listed < words.size(); ++listed) {
        if (words[listed] != QJsonValue(QString::fromStdString(headword))) continue;
        const std::string word = std::to_string(listed);
        std::vector<ShownMeaning>& shown = entries.emplace_back();
        const QJsonArray items = lookUp({"--word", word})["meanings"].toArray();
        for (qsizetype index = 0; index < items.size(); ++index) {
            const QJsonObject selected = lookUp({"--word", word, "--meaning", std::to_string(index)});
            shown.push_back({text(items[index]), text(selected["meaning"]), text(selected["sample"])});
        }
    }
    if (entries.empty()) return std::nullopt;
    return entries;
}

// The entry text a dictionary program shows for the meanings.
std::string entryText(const std::vector<ShownMeaning>& meanings) {
    std::string entry;
    for (const ShownMeaning& meaning : meanings) {
        entry += (entry.empty() ? "" : "\n") + meaning.item;
        if (!meaning.sample.empty()) entry += "\n" + meaning.sample;
    }
    return entry;
}

// The StarDict article of the entries of one headword: the text of each entry with meanings in
// turn, a blank line between.
std::string articleText(const std::vector<std::vector<ShownMeaning>>& entries) {
    std::string article;
    for (const std::vector<ShownMeaning>& meanings : entries) {
        if (meanings.empty()) continue;
        article += (article.empty() ? "" : "\n\n") + entryText(meanings);
    }
    return article;
}

std::vector<QJsonObject> jsonLines(const fs::path& file) {
    std::vector<QJsonObject> lines;
    std::istringstream in(testing::readBytes(file));
    for (std::string line; std::getline(in, line);) lines.push_back(parseJson(line));
    return lines;
}

class SampleExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        sdcv_ = testing::findProgram("sdcv");
        if (!sdcv_) GTEST_SKIP() << "sdcv is not installed (scripts/setup installs it)";
        for (const ProcessResult& result : exports().results) ASSERT_EQ(result.status, 0) << result.err;
    }

    static const SampleExports& exports() { return SampleExports::get(); }
    static bool haveDictzip() { return testing::findProgram("dictzip").has_value(); }

    ProcessResult lookUpWithSdcv(const fs::path& folder, const Arguments& words) const {
        Arguments arguments{"--non-interactive", "--exact-search", "--only-data-dir", "--data-dir", folder.string()};
        arguments.insert(arguments.end(), words.begin(), words.end());
        ProcessResult result = exports().workspace.sdcv(*sdcv_, arguments);
        // The first reading of a dictionary saves an index cache beside it and says so first.
        if (result.out.starts_with("save to cache ")) result.out.erase(0, result.out.find('\n') + 1);
        return result;
    }

private:
    std::optional<fs::path> sdcv_;
};

struct SdcvCase {
    std::string direction;
    std::string headword;
    std::string why;
};

void PrintTo(const SdcvCase& c, std::ostream* out) {
    *out << c.direction << " '" << c.headword << "' (" << c.why << ")";
}

class SdcvCaseTest : public SampleExportTest, public ::testing::WithParamInterface<SdcvCase> {};

TEST_P(SdcvCaseTest, SdcvPrintsTheEntryTheWindowShows) {
    const SdcvCase& c = GetParam();
    const auto shown = shownByLookupTool(exports().workspace, c.direction, c.headword);
    // A headword the window does not list, or lists without meanings, has no entry: there is no
    // text to show for it. The entries of a headword written twice are one article.
    const std::string article = shown ? articleText(*shown) : std::string();
    const std::string expected = !article.empty()
                                     ? "Found 1 items, similar to " + c.headword + ".\n-->" + bookname(c.direction) +
                                           "\n-->" + c.headword + "\n\n" + article + "\n\n"
                                     : "Nothing similar to " + c.headword + ", sorry :(\n";

    for (const bool compressed : {true, false}) {
        if (compressed && !haveDictzip()) continue;
        SCOPED_TRACE(compressed ? "with NAME.dict.dz" : "NAME.dict alone");
        const ProcessResult result = lookUpWithSdcv(exports().stardict(c.direction, compressed), {c.headword});
        EXPECT_EQ(result.out, expected);
        EXPECT_EQ(result.status, 0) << result.err;
    }

    // A JSON line for each item, with its own meanings and samples.
    std::vector<QJsonObject> lines = jsonLines(exports().jsonl(c.direction));
    std::erase_if(lines, [&](const QJsonObject& line) { return text(line["headword"]) != c.headword; });
    ASSERT_EQ(lines.size(), shown ? shown->size() : 0U) << "JSON Lines entries with this headword";
    for (std::size_t entry = 0; entry < lines.size(); ++entry) {
        const QJsonArray meanings = lines[entry]["meanings"].toArray();
        const std::vector<ShownMeaning>& own = (*shown)[entry];
        ASSERT_EQ(static_cast<std::size_t>(meanings.size()), own.size());
        for (std::size_t index = 0; index < own.size(); ++index) {
            const QJsonObject meaning = meanings[static_cast<qsizetype>(index)].toObject();
            EXPECT_EQ(meaning.keys(), QStringList({"meaning", "sample"}));
            EXPECT_EQ(text(meaning["meaning"]), own[index].meaning);
            EXPECT_EQ(text(meaning["sample"]), own[index].sample);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Headwords, SdcvCaseTest,
    ::testing::Values(SdcvCase{"zazaki-turkish", "çêneke", "ç and ê"}, SdcvCase{"zazaki-turkish", "ğelet", "ğ"},
                      SdcvCase{"zazaki-turkish", "cîran", "î"}, SdcvCase{"zazaki-turkish", "bırû", "ı and û"},
                      SdcvCase{"zazaki-turkish", "goş", "ş"},
                      SdcvCase{"zazaki-turkish", "ê", "a headword of one character, which the find box matches whole"},
                      SdcvCase{"zazaki-turkish", "aşme", "two meanings"},
                      SdcvCase{"zazaki-turkish", "a", "first in the window and in the index"},
                      SdcvCase{"zazaki-turkish", "zon", "last in the window"},
                      SdcvCase{"zazaki-turkish", "şımıtene", "last in the index"},
                      SdcvCase{"turkish-zazaki", "İstanbul", "İ"}, SdcvCase{"turkish-zazaki", "ağaç", "ğ and ç"},
                      SdcvCase{"turkish-zazaki", "akşam yemeği", "a blank, ş and ğ"},
                      SdcvCase{"turkish-zazaki", "adam", "two meanings"},
                      SdcvCase{"turkish-zazaki", "yüz", "written twice: each row's meanings in turn"},
                      SdcvCase{"zazaki-turkish", "dewe", "written twice, one meaning text, each row's sample"},
                      SdcvCase{"turkish-zazaki", "yazlık", "no meanings"},
                      SdcvCase{"turkish-zazaki", "bilgisayar (nia)", "marked, so not listed"},
                      SdcvCase{"turkish-zazaki", "aç", "first in the window"},
                      SdcvCase{"turkish-zazaki", "ad", "first in the index"},
                      SdcvCase{"turkish-zazaki", "şimdi", "last in the index"}));

// The sample's every entry, derived here as velorin-lookup derives one (the headword typed into
// the find box, then clicked), against the exported files and what sdcv prints.
class EveryEntryTest : public SampleExportTest, public ::testing::WithParamInterface<std::string> {
protected:
    struct Entry {
        std::string headword;
        std::vector<ShownMeaning> meanings;
    };

    // Every item that the window lists for "%", in its order, each with what a click on it shows.
    static std::vector<Entry> windowEntries(const std::string& direction) {
        const DictionaryDirection dictionaryDirection = parseDirection(direction);
        DictionaryStore store(dictionaryDirection, "", VELORIN_SAMPLE_DATABASE);
        store.open();
        MemoryLookupView view;
        WordLookup lookup(store, view);
        view.connect(lookup);

        view.changeFindText("%");
        std::vector<Entry> entries;
        for (std::size_t item = 0; item < view.words().size(); ++item) {
            view.selectWord(item);
            Entry entry{view.words()[item], {}};
            for (std::size_t index = 0; index < view.meanings().size(); ++index) {
                view.selectMeaning(index);
                entry.meanings.push_back({view.meanings()[index], view.meaning(), view.sample()});
            }
            entries.push_back(entry);
        }
        return entries;
    }

    // The StarDict articles of the entries with meanings: those of one headword, which follow
    // one another, in one.
    static std::vector<std::pair<std::string, std::string>> articles(const std::vector<Entry>& entries) {
        std::vector<std::pair<std::string, std::string>> articles;
        for (const Entry& entry : entries) {
            if (entry.meanings.empty()) continue;
            if (!articles.empty() && articles.back().first == entry.headword)
                articles.back().second += "\n\n" + entryText(entry.meanings);
            else
                articles.emplace_back(entry.headword, entryText(entry.meanings));
        }
        return articles;
    }
};

TEST_P(EveryEntryTest, TheIndexHoldsEveryListedHeadwordWithMeaningsInStarDictOrder) {
    const std::string& direction = GetParam();
    std::set<std::string> expected;
    for (const Entry& entry : windowEntries(direction))
        if (!entry.meanings.empty()) expected.insert(entry.headword);

    for (const bool compressed : {true, false}) {
        SCOPED_TRACE(compressed ? "exported with dictzip on the PATH" : "exported without dictzip");
        const fs::path folder = exports().stardict(direction, compressed);
        const testing::StarDictFiles files = testing::readStarDict(folder, direction);
        EXPECT_EQ(fs::exists(folder / (direction + ".dict.dz")), compressed && haveDictzip());
        // The compressed text takes the plain one's place.
        EXPECT_EQ(fs::exists(folder / (direction + ".dict")), !(compressed && haveDictzip()));

        EXPECT_TRUE(files.ifoText.starts_with("StarDict's dict ifo file\nversion=2.4.2\n")) << files.ifoText;
        EXPECT_EQ(files.ifo.at("bookname"), bookname(direction));
        EXPECT_EQ(files.ifo.at("wordcount"), std::to_string(files.records.size()));
        EXPECT_EQ(files.ifo.at("idxfilesize"), std::to_string(files.idx.size()));
        EXPECT_EQ(files.ifo.at("sametypesequence"), "m");

        std::set<std::string> indexed;
        for (std::size_t index = 0; index < files.records.size(); ++index) {
            const auto& record = files.records[index];
            indexed.insert(record.word);
            EXPECT_LE(std::uint64_t{record.offset} + record.size, files.dict.size()) << record.word;
            if (index > 0) {
                const char* before = files.records[index - 1].word.c_str();
                const char* word = record.word.c_str();
                const int order = g_ascii_strcasecmp(before, word);
                EXPECT_TRUE(order < 0 || (order == 0 && std::strcmp(before, word) < 0))
                    << "'" << before << "' before '" << word << "'";
            }
        }
        EXPECT_EQ(indexed, expected);
    }
}

TEST_P(EveryEntryTest, SdcvPrintsEveryEntryAsTheWindowShowsIt) {
    const std::string& direction = GetParam();
    const std::vector<std::pair<std::string, std::string>> entries = articles(windowEntries(direction));
    Arguments headwords{"--json-output"};
    for (const auto& [headword, article] : entries) headwords.push_back(headword);

    for (const bool compressed : {true, false}) {
        SCOPED_TRACE(compressed ? "exported with dictzip on the PATH" : "exported without dictzip");
        const ProcessResult result = lookUpWithSdcv(exports().stardict(direction, compressed), headwords);
        ASSERT_EQ(result.status, 0) << result.err;
        std::istringstream lines(result.out);
        for (const auto& [headword, article] : entries) {
            std::string line;
            ASSERT_TRUE(std::getline(lines, line)) << "no answer for " << headword;
            // The entry alone: a spelling without accents that is a headword of its own ("des"
            // of "dês") is no synonym, which would hide that headword.
            const std::map<std::string, std::string> expected{{headword, "\n" + article}};
            std::map<std::string, std::string> found;
            for (const auto& item : QJsonDocument::fromJson(QByteArray::fromStdString(line)).array())
                EXPECT_TRUE(found.emplace(text(item.toObject()["word"]), text(item.toObject()["definition"])).second)
                    << headword << ": " << line;
            // sdcv's JSON puts a newline before each definition.
            EXPECT_EQ(found, expected) << headword;
        }
    }
}

TEST_P(EveryEntryTest, JsonLinesHoldEveryListedHeadwordInTheWindowsOrder) {
    const std::string& direction = GetParam();
    const std::vector<Entry> entries = windowEntries(direction);
    const std::vector<QJsonObject> lines = jsonLines(exports().jsonl(direction));
    ASSERT_EQ(lines.size(), entries.size());
    for (std::size_t index = 0; index < entries.size(); ++index) {
        EXPECT_EQ(lines[index].keys(), QStringList({"headword", "meanings"}));
        EXPECT_EQ(text(lines[index]["headword"]), entries[index].headword);
        const QJsonArray meanings = lines[index]["meanings"].toArray();
        ASSERT_EQ(static_cast<std::size_t>(meanings.size()), entries[index].meanings.size()) << entries[index].headword;
        for (std::size_t meaning = 0; meaning < entries[index].meanings.size(); ++meaning) {
            const QJsonObject line = meanings[static_cast<qsizetype>(meaning)].toObject();
            EXPECT_EQ(text(line["meaning"]), entries[index].meanings[meaning].meaning);
            EXPECT_EQ(text(line["sample"]), entries[index].meanings[meaning].sample);
        }
    }
}

// Every headword whose spelling without accents differs, and is no headword of its own, has that
// spelling in the .syn file, pointing at its own index record, and sdcv finds the headword by it.
TEST_P(EveryEntryTest, SdcvFindsEveryHeadwordByItsSpellingWithoutAccents) {
    const std::string& direction = GetParam();
    for (const bool compressed : {true, false}) {
        SCOPED_TRACE(compressed ? "exported with dictzip on the PATH" : "exported without dictzip");
        const fs::path folder = exports().stardict(direction, compressed);
        const testing::StarDictFiles files = testing::readStarDict(folder, direction);
        // StarDict takes words that differ in the case of ASCII letters alone for one word.
        const auto asciiLower = [](std::string word) {
            for (char& c : word)
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            return word;
        };
        std::set<std::string> words;
        for (const auto& record : files.records) words.insert(asciiLower(record.word));
        std::set<std::pair<std::string, std::string>> expected;  // spelling, headword
        for (const auto& record : files.records)
            if (accentFold(record.word) != record.word && !words.contains(asciiLower(accentFold(record.word))))
                expected.emplace(accentFold(record.word), record.word);
        std::set<std::pair<std::string, std::string>> synonyms;
        for (const auto& [spelling, position] : files.synonyms) {
            ASSERT_LT(position, files.records.size()) << spelling;
            synonyms.emplace(spelling, files.records[position].word);
        }
        EXPECT_EQ(synonyms, expected);
        EXPECT_EQ(files.ifo.at("synwordcount"), std::to_string(files.synonyms.size()));
        ASSERT_FALSE(expected.empty());

        Arguments spellings{"--json-output"};
        for (const auto& [spelling, headword] : expected) spellings.push_back(spelling);
        const ProcessResult result = lookUpWithSdcv(folder, spellings);
        ASSERT_EQ(result.status, 0) << result.err;
        std::istringstream lines(result.out);
        for (const auto& [spelling, headword] : expected) {
            std::string line;
            ASSERT_TRUE(std::getline(lines, line)) << "no answer for " << spelling;
            std::set<std::string> found;
            for (const auto& item : QJsonDocument::fromJson(QByteArray::fromStdString(line)).array())
                found.insert(text(item.toObject()["word"]));
            EXPECT_TRUE(found.contains(headword)) << spelling << ": " << line;
        }
    }
}

TEST_F(SampleExportTest, SdcvFindsAHeadwordTypedWithoutItsAccents) {
    for (const auto& [direction, typed, headword] :
         {std::tuple{"zazaki-turkish", "ciran", "cîran"}, std::tuple{"zazaki-turkish", "ceneke", "çêneke"},
          std::tuple{"zazaki-turkish", "biru", "bırû"}, std::tuple{"turkish-zazaki", "istanbul", "İstanbul"}}) {
        SCOPED_TRACE(typed);
        const ProcessResult result = lookUpWithSdcv(exports().stardict(direction, true), {typed});
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_TRUE(result.out.starts_with("Found 1 items, similar to " + std::string(typed) + ".\n-->" +
                                           bookname(direction) + "\n-->" + headword + "\n"))
            << result.out;
    }
}

// The example of the manual page, in a dictionary of its own: "des" is a headword, so it is no
// synonym of "dês", and sdcv shows each by its own spelling. StarDict takes words that differ in
// the case of ASCII letters alone for one word: "irmak" (of "ırmak") and "sine" (of "şîne") are
// no synonyms either, as "Irmak" and "Sine" are headwords, nor "c" (of "ç") beside "c".
TEST(SdcvSynonymTest, SdcvFindsAborinasAndEachHeadwordByItsOwnSpelling) {
    const auto sdcv = testing::findProgram("sdcv");
    if (!sdcv) GTEST_SKIP() << "sdcv is not installed (scripts/setup installs it)";
    Workspace workspace;
    workspace.placeDictionary(testing::writeTestDatabase(
        testing::dictionaryDescription({{ZazakiToTurkish,
                                         {{"1", "aborînas"},
                                          {"2", "dês"},
                                          {"3", "des"},
                                          {"4", "ırmak"},
                                          {"5", "Irmak"},
                                          {"6", "c"},
                                          {"7", "ç"},
                                          {"8", "şîne"},
                                          {"9", "Sine"}},
                                         {{"1", "x", ""},
                                          {"2", "duvar", ""},
                                          {"3", "on", ""},
                                          {"4", "nehir", ""},
                                          {"5", "isim", ""},
                                          {"6", "ce", ""},
                                          {"7", "çe", ""},
                                          {"8", "yeşil", ""},
                                          {"9", "ad", ""}}},
                                        {TurkishToZazaki, {{"1", "su"}}, {{"1", "awe", ""}}}})));
    fs::create_directories(workspace.root() / "data" / "dic");
    const fs::path folder = workspace.root() / "data" / "dic" / "zazaki-turkish";
    ASSERT_EQ(workspace.exportDictionary({"zazaki-turkish", folder.string()}).status, 0);

    for (const auto& [typed, shown] :
         {std::pair{"aborinas", "aborînas\n\n1. x"}, std::pair{"ABORINAS", "aborînas\n\n1. x"},
          std::pair{"des", "des\n\n1. on"}, std::pair{"dês", "dês\n\n1. duvar"}, std::pair{"Irmak", "Irmak\n\n1. isim"},
          std::pair{"ırmak", "ırmak\n\n1. nehir"}, std::pair{"c", "c\n\n1. ce"}, std::pair{"ç", "ç\n\n1. çe"},
          std::pair{"Sine", "Sine\n\n1. ad"}, std::pair{"şîne", "şîne\n\n1. yeşil"}}) {
        SCOPED_TRACE(typed);
        ProcessResult result = workspace.sdcv(*sdcv, {"--non-interactive", "--exact-search", "--only-data-dir",
                                                      "--data-dir", (workspace.root() / "data").string(), typed});
        if (result.out.starts_with("save to cache ")) result.out.erase(0, result.out.find('\n') + 1);
        EXPECT_EQ(result.out, "Found 1 items, similar to " + std::string(typed) +
                                  ".\n-->Zazaki-Tırki (Zozizaro.mdb)\n-->" + shown + "\n\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Directions, EveryEntryTest, ::testing::ValuesIn(directions));

}  // namespace
}  // namespace velorin
