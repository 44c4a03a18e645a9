// velorin-export on a disk that fills up while it writes: a small tmpfs, filled but for a
// little more room each time, so that the export runs out of space at every stage in turn.

#include "Workspace.h"

#include "store/DictionaryDirection.h"
#include "tests/support/DictionaryDescription.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <string>

namespace velorin {
namespace {

namespace fs = std::filesystem;
using testing::Arguments;
using testing::ProcessResult;

constexpr int diskKib = 64;

// Every file below the folder, hidden ones too, with its bytes; folders with an empty text.
std::map<std::string, std::string> everythingIn(const fs::path& folder) {
    std::map<std::string, std::string> found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        found[fs::relative(entry.path(), folder).string()] =
            entry.is_directory() ? std::string() : testing::readBytes(entry.path());
    return found;
}

class FullDiskTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        disk_ = workspace.root() / "disk";
        fs::create_directory(disk_);
        const std::string options = "size=" + std::to_string(diskKib) + "k";
        if (mount("tmpfs", disk_.c_str(), "tmpfs", 0, options.c_str()) != 0)
            GTEST_SKIP() << "cannot mount a small tmpfs (" << std::strerror(errno) << "); it takes root";
        mounted_ = true;
    }

    void TearDown() override {
        if (mounted_) umount2(disk_.c_str(), MNT_DETACH);
    }

    ProcessResult exportTo(const fs::path& output) const {
        return workspace.exportDictionary({"--format", GetParam(), "zazaki-turkish", output.string()});
    }

    // A file that leaves the room given free, or as little more as there is.
    void leaveFree(std::size_t kib) const {
        struct statvfs disk {};
        ASSERT_EQ(statvfs(disk_.c_str(), &disk), 0);
        const std::size_t available = disk.f_bavail * disk.f_bsize;
        if (available > kib * 1024) testing::writeBytes(disk_ / "filler", std::string(available - kib * 1024, 'x'));
    }

    testing::Workspace workspace;
    fs::path disk_;
    bool mounted_ = false;
};

// A failed export says so in one line of its own and leaves the disk as it was: the earlier
// dictionary whole, no folder it made, no temporary file.
TEST_P(FullDiskTest, AFailedExportLeavesTheDiskAsItWas) {
    const bool folders = GetParam() != "jsonl";
    int failures = 0;
    for (std::size_t free = 4; free < diskKib; free += 4) {
        SCOPED_TRACE(std::to_string(free) + " KiB left free");
        fs::remove_all(disk_ / "earlier");
        fs::remove(disk_ / "filler");
        // A small earlier dictionary, then the sample over it and into a new OUTPUT.
        workspace.placeDictionary(testing::writeTestDatabase(
            testing::dictionaryDescription({{ZazakiToTurkish, {{"1", "av"}}, {{"1", "su", "Ez av şımena."}}}})));
        ASSERT_EQ(exportTo(disk_ / "earlier").status, 0);
        workspace.placeDictionary(VELORIN_SAMPLE_DATABASE);
        leaveFree(free);

        for (const std::string output : {"earlier", "new"}) {
            SCOPED_TRACE(output);
            const std::map<std::string, std::string> before = everythingIn(disk_);
            const ProcessResult result = exportTo(disk_ / output);
            if (result.status == 0) {
                EXPECT_EQ(result.err, "");
                continue;
            }
            ++failures;
            EXPECT_EQ(result.status, 73);
            EXPECT_EQ(result.out, "");
            const std::string named = "velorin-export: cannot write '" + (disk_ / output).string();
            EXPECT_TRUE(result.err.starts_with(named)) << result.err;
            EXPECT_TRUE(result.err.ends_with("': No space left on device\n")) << result.err;
            EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
            EXPECT_TRUE(everythingIn(disk_) == before) << "the disk holds other files or bytes than before";
            // Nothing but the earlier dictionary's own names, not one for a temporary file.
            if (folders) {
                EXPECT_EQ(result.err.find("/."), std::string::npos) << result.err;
            }
        }
    }
    EXPECT_GT(failures, 0) << "the disk never filled up";
}

INSTANTIATE_TEST_SUITE_P(Formats, FullDiskTest, ::testing::Values("stardict", "dictd", "jsonl"));

}  // namespace
}  // namespace velorin
