// The credential never appears in any output: the error paths run with a known credential through
// velorin-lookup (the program's own settings, store and error report) and through the store, and
// every output, error text and file they leave is searched for it.

#include "store/DictionaryStore.h"
#include "store/StoreError.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ProgramSettings.h"
#include "tests/support/RunProcess.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>

namespace velorin {
namespace {

constexpr std::string_view credential = "Qv7Lm2Xr9Tk4W";

// The two tables of the Zazaki-Turkish direction, with one row each. The word begins with "se",
// which the tool is asked to look up. A case may put a password line in front.
const std::string tables =
    "table zazaki_words\ncolumn wordID long\ncolumn word text\nrows\n1\tsere\n\\.\n"
    "table Turkish_Meanings\ncolumn wordID long\ncolumn meaning text\ncolumn sampleStatement "
    "text\nrows\n1\tbaş\t\\N\n\\.\n";

// Places the case's Zozizaro.mdb (or none) into the folder.
struct CredentialCase {
    const char* name;
    std::function<void(const std::filesystem::path& folder)> place;
    int expectedError;  // 0: the lookup succeeds
};

// Test names and failure messages show the case's name rather than its bytes.
void PrintTo(const CredentialCase& c, std::ostream* out) { *out << c.name; }

// The database is made elsewhere and copied in. copy_file throws if the target is already there,
// so a case places one file at most.
void placeDatabase(const std::filesystem::path& folder, const std::string& description) {
    std::filesystem::copy_file(testing::writeTestDatabase(description), folder / "Zozizaro.mdb");
}

// Each number is checked twice: in the tool's "Error N:" text and as the number of the store's own
// error.
const CredentialCase cases[] = {
    {"WrongPassword", [](const auto& folder) { placeDatabase(folder, "password Other1\n" + tables); }, 3031},
    {"MissingFile", [](const auto&) {}, 3024},
    {"MissingTable",
     [](const auto& folder) {
         // The password is the right one, so the error comes from the absent Turkish_Meanings
         // table and not from a refused credential.
         placeDatabase(folder, "password " + std::string(credential) +
                                   "\ntable zazaki_words\ncolumn wordID long\ncolumn word text\n");
     },
     3078},
    {"MissingColumn",
     [](const auto& folder) {
         // The column is called words where the other descriptions have word; both tables are
         // there.
         placeDatabase(
             folder,
             "table zazaki_words\ncolumn wordID long\ncolumn words text\n"
             "table Turkish_Meanings\ncolumn wordID long\ncolumn meaning text\ncolumn sampleStatement text\n");
     },
     3265},
    {"DamagedFile",
     [](const auto& folder) {
         placeDatabase(folder, "password " + std::string(credential) + "\n" + tables);
         // 5 * 4096 + 1 is 20481 bytes, which is no whole number of 4096-byte pages.
         std::filesystem::resize_file(folder / "Zozizaro.mdb", 5 * 4096 + 1);
     },
     3343},
    {"RightPassword",
     [](const auto& folder) { placeDatabase(folder, "password " + std::string(credential) + "\n" + tables); }, 0},
};

std::set<std::filesystem::path> filesUnder(const std::filesystem::path& folder) {
    std::set<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files.insert(entry.path());
    }
    return files;
}

class CredentialTest : public ::testing::TestWithParam<CredentialCase> {
protected:
    void SetUp() override {
        // The database of the empty description serves only to give a folder. The work and config
        // folders lie below it, so one search of root_ covers both.
        root_ = testing::writeTestDatabase("").parent_path();
        work_ = root_ / "work";
        config_ = root_ / "config";
        std::filesystem::create_directories(work_);
        testing::writeCredential(config_, credential);
        GetParam().place(work_);
    }

    std::filesystem::path root_;
    std::filesystem::path work_;
    std::filesystem::path config_;
};

TEST_P(CredentialTest, NeverAppearsInTheToolsOutputOrFiles) {
    // Taken after SetUp has written the credential file and the database. Those may hold the
    // credential by design, so only files that appear during the run are searched.
    const std::set<std::filesystem::path> before = filesUnder(root_);
    const testing::ProcessResult result =
        testing::runProcess(VELORIN_LOOKUP_TOOL, {"zazaki-turkish", "se"}, work_, config_);

    const int expected = GetParam().expectedError;
    if (expected == 0) {
        EXPECT_EQ(result.status, 0) << result.err;
    } else {
        // The colon closes the number, so a longer number that begins with the same digits does
        // not match.
        EXPECT_NE(result.err.find("Error " + std::to_string(expected) + ":"), std::string::npos) << result.err;
    }
    EXPECT_EQ(result.out.find(credential), std::string::npos) << result.out;
    EXPECT_EQ(result.err.find(credential), std::string::npos) << result.err;
    for (const auto& file : filesUnder(root_)) {
        if (!before.contains(file)) {
            EXPECT_EQ(testing::readBytes(file).find(credential), std::string::npos) << file;
        }
    }
}

TEST_P(CredentialTest, NeverAppearsInTheStoresError) {
    const int expected = GetParam().expectedError;
    // Here the store gets the credential directly, without the program's settings, so its error
    // texts are tested by themselves.
    DictionaryStore store(ZazakiToTurkish, std::string(credential), work_ / "Zozizaro.mdb");
    try {
        store.open();
        // Reached only when open did not throw, which is right for a case that expects 0. A case
        // that expects 0 and throws fails on the number below.
        EXPECT_EQ(expected, 0);
    } catch (const StoreError& error) {
        EXPECT_EQ(error.number(), expected);
        EXPECT_EQ(error.description().find(credential), std::string::npos) << error.description();
        EXPECT_EQ(std::string(error.what()).find(credential), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(ErrorPaths, CredentialTest, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<CredentialCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace velorin
