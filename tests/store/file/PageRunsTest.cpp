#include "store/file/PageRuns.h"

#include "jet/JetPageEncoding.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace velorin {
namespace {

constexpr std::size_t pageSize = 64;
constexpr std::size_t filePages = 80;  // more than two blocks of pages

// Page n of the file holds bytes that tell n and the place within the page apart.
std::uint8_t storedByte(std::size_t page, std::size_t at) { return static_cast<std::uint8_t>(page * 7 + at); }

// A file of filePages whole pages and then half a page.
class PageRunsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::uint8_t> bytes;
        for (std::size_t page = 0; page <= filePages; ++page)
            for (std::size_t at = 0; at < (page < filePages ? pageSize : pageSize / 2); ++at)
                bytes.push_back(storedByte(page, at));
        file_ = testing::makeTemporaryDirectory() / "pages.mdb";
        testing::writeBytes(file_, bytes);
        descriptor_ = ::open(file_.c_str(), O_RDONLY);
        ASSERT_GE(descriptor_, 0);
    }
    void TearDown() override {
        if (descriptor_ >= 0) ::close(descriptor_);
    }

    // The page as stored, decrypted with the key.
    static std::vector<std::uint8_t> expectedPage(std::uint32_t page, std::uint32_t key) {
        std::vector<std::uint8_t> bytes(pageSize);
        for (std::size_t at = 0; at < pageSize; ++at) bytes[at] = storedByte(page, at);
        jet::togglePageEncoding(bytes, page, key);
        return bytes;
    }

    std::filesystem::path file_;
    int descriptor_ = -1;
};

struct ListCase {
    const char* name;
    std::vector<std::uint32_t> pages;
};

// Every place of each list gives its own page, whether the page lies in a run read before or
// not, in runs longer than a block, around gaps, back again and repeated.
TEST_F(PageRunsTest, GivesEveryPageOfTheListAsStored) {
    std::vector<std::uint32_t> everyPage;
    for (std::uint32_t page = 1; page < filePages; ++page) everyPage.push_back(page);
    for (const ListCase& c : {ListCase{"OneAfterAnother", everyPage}, ListCase{"Gaps", {3, 4, 5, 9, 10, 2, 3, 40}},
                              ListCase{"Backwards", {12, 11, 10, 9}}, ListCase{"Repeated", {5, 5, 6, 5, 6, 7}},
                              ListCase{"LastWholePage", {filePages - 2, filePages - 1}}}) {
        for (const std::uint32_t key : {0u, 0x5A17C0DEu}) {
            PageRuns runs(descriptor_, pageSize, key);
            for (std::size_t place = 0; place < c.pages.size(); ++place) {
                const std::span<const std::uint8_t> page = runs.read(c.pages, place);
                EXPECT_EQ(std::vector<std::uint8_t>(page.begin(), page.end()), expectedPage(c.pages[place], key))
                    << c.name << ", place " << place << ", key " << key;
            }
        }
    }
}

// A page that the file does not hold whole reads as nothing, and the pages before it in the same
// run are still given.
TEST_F(PageRunsTest, GivesNothingForAPageTheFileDoesNotHoldWhole) {
    const std::vector<std::uint32_t> pages{filePages - 1, filePages, filePages + 1, 7};
    PageRuns runs(descriptor_, pageSize, 0);
    EXPECT_EQ(runs.read(pages, 0).size(), pageSize);
    EXPECT_TRUE(runs.read(pages, 1).empty());
    EXPECT_TRUE(runs.read(pages, 2).empty());
    const std::span<const std::uint8_t> after = runs.read(pages, 3);
    EXPECT_EQ(std::vector<std::uint8_t>(after.begin(), after.end()), expectedPage(7, 0));
}

}  // namespace
}  // namespace velorin
