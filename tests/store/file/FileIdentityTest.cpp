#include "store/file/FileIdentity.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace velorin {
namespace {

namespace fs = std::filesystem;

// Closes the stream however the test ends, also after a failed ASSERT. unique_ptr skips its
// deleter for null, so a failed fopen never reaches fclose.
struct StreamCloser {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};

TEST(FileIdentityTest, AStreamOpenedOnAPathIsThatPathsFile) {
    const fs::path file = testing::makeTemporaryDirectory() / "Zozizaro.mdb";
    testing::writeBytes(file, "checked");
    const std::unique_ptr<std::FILE, StreamCloser> stream(std::fopen(file.c_str(), "rb"));
    ASSERT_TRUE(stream);

    const auto byPath = FileIdentity::ofPath(file);
    // Asserted first, since two missing identities could compare equal and prove nothing.
    ASSERT_TRUE(byPath);
    EXPECT_EQ(byPath, FileIdentity::ofStream(stream.get()));
}

TEST(FileIdentityTest, AMissingFileHasNoIdentity) {
    EXPECT_FALSE(FileIdentity::ofPath(testing::makeTemporaryDirectory() / "Zozizaro.mdb"));
    EXPECT_FALSE(FileIdentity::ofStream(nullptr));
}

// What may happen to the file between the store's check and libmdb's reading of it.
struct Change {
    const char* name;
    // Must leave a readable file at the given path, because the test opens it afterwards.
    std::function<void(const fs::path&)> apply;
};

class FileIdentityChangeTest : public ::testing::TestWithParam<Change> {};

TEST_P(FileIdentityChangeTest, TellsTheChangedFileFromTheCheckedOne) {
    const fs::path file = testing::makeTemporaryDirectory() / "Zozizaro.mdb";
    testing::writeBytes(file, "checked");
    // Has to be taken before the change, and the stream opened after it, or both would describe
    // the same state.
    const auto checked = FileIdentity::ofPath(file);
    ASSERT_TRUE(checked);

    GetParam().apply(file);

    const std::unique_ptr<std::FILE, StreamCloser> stream(std::fopen(file.c_str(), "rb"));
    ASSERT_TRUE(stream);
    EXPECT_NE(checked, FileIdentity::ofStream(stream.get()));
}

INSTANTIATE_TEST_SUITE_P(Changes, FileIdentityChangeTest,
                         ::testing::Values(Change{"ReplacedByRename",
                                                  [](const fs::path& file) {
                                                      const fs::path other = file.parent_path() / "other.mdb";
                                                      testing::writeBytes(other, "checked");
                                                      fs::rename(other, file);
                                                  }},
                                           Change{"GrownInPlace",
                                                  [](const fs::path& file) {
                                                      std::ofstream(file, std::ios::binary | std::ios::app) << "more";
                                                  }},
                                           Change{"TruncatedInPlace",
                                                  [](const fs::path& file) { fs::resize_file(file, 3); }},
                                           Change{"RewrittenAtOnceWithAsManyBytes",
                                                  [](const fs::path& file) { testing::writeBytes(file, "CHECKED"); }}),
                         [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velorin
