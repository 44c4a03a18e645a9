// The inputs that once crashed, hung or blew up the store under the fuzzer, or lost rows or let
// libmdb write onto the output, kept in tests/fuzz/regressions/. Each is opened in both
// directions, in a child process with limited memory: it must give one of the store's errors or
// an open store, never a crash, and nothing may reach the process's standard output or error.

#include "store/DictionaryStore.h"
#include "store/StoreError.h"
#include "tests/robust/BoundedRun.h"
#include "tests/robust/CapturedOutput.h"
#include "tests/support/StoreSnapshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace velorin {
namespace {

std::vector<std::filesystem::path> reproducers() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(VELORIN_FUZZ_REGRESSIONS_DIR)) {
        if (entry.is_regular_file() && entry.path().extension() == ".mdb") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

class FuzzRegressionTest : public ::testing::TestWithParam<std::filesystem::path> {};

TEST_P(FuzzRegressionTest, GivesAStoreErrorOrAnOpenStore) {
    const std::filesystem::path original = GetParam();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("velorin-regression-" + original.stem().string());
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "Zozizaro.mdb";
    std::filesystem::copy_file(original, file, std::filesystem::copy_options::overwrite_existing);

    const testing::BoundedOutcome outcome = testing::runBounded(
        [&](std::string& report) {
            static const std::set<int> storeErrors{3024, 3031, 3078, 3265, 3343};
            int unexpected = 0;
            const testing::CapturedOutput output;
            for (const DictionaryDirection& direction : {ZazakiToTurkish, TurkishToZazaki}) {
                try {
                    testing::storeSnapshot(direction, file);
                } catch (const StoreError& error) {
                    if (!storeErrors.contains(error.number())) {
                        report += "error " + std::to_string(error.number()) + ";";
                        ++unexpected;
                    }
                }
            }
            if (const std::string written = output.written(); !written.empty()) {
                report += "wrote onto stdout or stderr: " + written.substr(0, 300);
                ++unexpected;
            }
            return unexpected;
        },
        1024);
    std::filesystem::remove_all(folder);

    ASSERT_TRUE(outcome.exited) << "ended by signal " << outcome.signal;
    EXPECT_EQ(outcome.status, 0) << outcome.report;
    EXPECT_LT(outcome.maxResidentKiB, 512L * 1024);
}

INSTANTIATE_TEST_SUITE_P(Reproducers, FuzzRegressionTest, ::testing::ValuesIn(reproducers()),
                         [](const ::testing::TestParamInfo<std::filesystem::path>& info) {
                             std::string name = info.param.stem().string();
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return name;
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(FuzzRegressionTest);

}  // namespace
}  // namespace velorin
