#include "store/cache/CacheIdentity.h"

#include "tests/store/cache/SmallDictionary.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace velorin {
namespace {

namespace fs = std::filesystem;

struct stat statusOf(const fs::path& file) {
    struct stat status {};
    EXPECT_EQ(::stat(file.c_str(), &status), 0);
    return status;
}

// Puts the file's modification and access times back to what they were, to the nanosecond.
void restoreTimes(const fs::path& file, const struct stat& status) {
    const struct timespec times[2] = {status.st_atim, status.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

// Overwrites one byte in place, keeping the size and the times the file had.
void rewriteByteInPlace(const fs::path& file, std::size_t offset) {
    const struct stat before = statusOf(file);
    std::string bytes = testing::readBytes(file);
    bytes[offset] = static_cast<char>(bytes[offset] ^ 0x5a);
    const int descriptor = ::open(file.c_str(), O_WRONLY);
    ASSERT_GE(descriptor, 0);
    ASSERT_EQ(::pwrite(descriptor, bytes.data() + offset, 1, static_cast<off_t>(offset)), 1);
    ::close(descriptor);
    restoreTimes(file, before);
    const struct stat after = statusOf(file);
    ASSERT_EQ(after.st_size, before.st_size);
    ASSERT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

TEST(CacheIdentityTest, IsTheSameForAnUnchangedFileAndTellsItsHeaderPage) {
    const fs::path file = testing::writeTestDatabase(testing::smallDictionary);
    const auto first = CacheIdentity::of(file, ZazakiToTurkish);
    const auto second = CacheIdentity::of(file, ZazakiToTurkish);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(*first, *second);
    EXPECT_EQ(first->cacheName(), second->cacheName());
    EXPECT_EQ(first->cacheName().size(), 32U);

    const std::string bytes = testing::readBytes(file);
    ASSERT_EQ(first->headerPage().size(), 4096U);
    EXPECT_TRUE(std::ranges::equal(first->headerPage(), std::as_bytes(std::span(bytes)).first(4096), {},
                                   [](unsigned char c) { return static_cast<std::byte>(c); }));
}

TEST(CacheIdentityTest, AJet3FilesHeaderPageIsItsFirst2048Bytes) {
    const fs::path file = testing::writeTestDatabase("jet3 1254\n" + std::string(testing::smallDictionary));
    const auto identity = CacheIdentity::of(file, ZazakiToTurkish);
    ASSERT_TRUE(identity);
    EXPECT_EQ(identity->headerPage().size(), 2048U);
}

TEST(CacheIdentityTest, IsTheSameThroughAnotherSpellingOfThePath) {
    const fs::path file = testing::writeTestDatabase(testing::smallDictionary);
    const fs::path link = file.parent_path() / "link.mdb";
    fs::create_symlink(file, link);
    const auto direct = CacheIdentity::of(file, ZazakiToTurkish);
    const auto linked = CacheIdentity::of(file.parent_path() / "." / "link.mdb", ZazakiToTurkish);
    ASSERT_TRUE(direct);
    ASSERT_TRUE(linked);
    EXPECT_EQ(*direct, *linked);
    EXPECT_EQ(direct->cacheName(), linked->cacheName());
}

TEST(CacheIdentityTest, EachDirectionHasItsOwn) {
    const fs::path file = testing::writeTestDatabase(testing::smallDictionary);
    const auto zazaki = CacheIdentity::of(file, ZazakiToTurkish);
    const auto turkish = CacheIdentity::of(file, TurkishToZazaki);
    ASSERT_TRUE(zazaki);
    ASSERT_TRUE(turkish);
    EXPECT_NE(*zazaki, *turkish);
    EXPECT_NE(zazaki->cacheName(), turkish->cacheName());

    // A direction differing from another only in what shapes its snapshot.
    DictionaryDirection otherAlphabet = ZazakiToTurkish;
    otherAlphabet.headwordAlphabet = Alphabet::Turkish;
    DictionaryDirection hidingMarked = ZazakiToTurkish;
    hidingMarked.hidesMarkedHeadwords = true;
    for (const DictionaryDirection& other : {otherAlphabet, hidingMarked}) {
        const auto identity = CacheIdentity::of(file, other);
        ASSERT_TRUE(identity);
        EXPECT_NE(*zazaki, *identity);
    }
}

TEST(CacheIdentityTest, ThereIsNoneOfWhatIsNoJetFile) {
    const fs::path folder = testing::makeTemporaryDirectory();
    testing::writeBytes(folder / "text.mdb", std::string(8192, 'x'));
    ASSERT_EQ(::mkfifo((folder / "pipe.mdb").c_str(), 0600), 0);
    for (const fs::path& file : {folder / "missing.mdb", folder / "text.mdb", folder, folder / "pipe.mdb"}) {
        EXPECT_FALSE(CacheIdentity::of(file, ZazakiToTurkish)) << file;
    }
}

// What may happen to a database file after its cache was made.
struct Change {
    const char* name;
    std::function<void(const fs::path&)> apply;
    bool keepsCacheName;
};

void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

class CacheIdentityChangeTest : public ::testing::TestWithParam<Change> {};

TEST_P(CacheIdentityChangeTest, TellsTheChangedFileFromTheCachedOne) {
    const fs::path file = testing::writeTestDatabase(testing::smallDictionary);
    const auto cached = CacheIdentity::of(file, ZazakiToTurkish);
    ASSERT_TRUE(cached);

    GetParam().apply(file);

    const auto now = CacheIdentity::of(file, ZazakiToTurkish);
    ASSERT_TRUE(now);
    EXPECT_NE(*cached, *now);
    EXPECT_EQ(cached->cacheName() == now->cacheName(), GetParam().keepsCacheName);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CacheIdentityChangeTest,
    ::testing::Values(
        Change{"rewrittenInPlaceAfterItsHeader", [](const fs::path& file) { rewriteByteInPlace(file, 5000); }, true},
        Change{"rewrittenInPlaceInItsHeader", [](const fs::path& file) { rewriteByteInPlace(file, 0x100); }, true},
        Change{"replacedByRenaming",
               [](const fs::path& file) {
                   const fs::path copy = file.parent_path() / "copy.mdb";
                   fs::copy_file(file, copy);
                   restoreTimes(copy, statusOf(file));
                   fs::rename(copy, file);
               },
               true},
        Change{"truncatedByAPage", [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) - 4096); },
               true},
        Change{"touched", [](const fs::path& file) { ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), nullptr, 0), 0); },
               true},
        Change{"anotherFileThere",
               [](const fs::path& file) {
                   fs::remove(file);
                   fs::copy_file(testing::writeTestDatabase("jet3 1254\n" + std::string(testing::smallDictionary)),
                                 file);
               },
               true}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

TEST(CacheIdentityTest, AnotherFilesCacheHasAnotherName) {
    const auto first = CacheIdentity::of(testing::writeTestDatabase(testing::smallDictionary), ZazakiToTurkish);
    const auto second = CacheIdentity::of(testing::writeTestDatabase(testing::smallDictionary), ZazakiToTurkish);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_NE(first->cacheName(), second->cacheName());
    EXPECT_NE(*first, *second);
}

}  // namespace
}  // namespace velorin
