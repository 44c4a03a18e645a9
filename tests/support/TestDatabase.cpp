/*
 * Gives tests temporary directories and databases written into them. All directories come from one
 * collection shared by the process, which remembers each path and removes it at normal exit. Every
 * database gets a directory of its own, so equal file names do not collide.
 */
#include "tests/support/TestDatabase.h"

#include "tools/jetwriter/Description.h"
#include "tools/jetwriter/JetWriter.h"

#include <stdlib.h>

#include <cerrno>
#include <mutex>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace velorin::testing {

namespace {

// The directories made for this process, removed when it ends.
class TemporaryDirectories {
public:
    ~TemporaryDirectories() {
        for (const auto& directory : directories_) {
            // With an error code remove_all reports a failure instead of throwing it, so the loop
            // goes on to the remaining directories.
            std::error_code ignored;
            std::filesystem::remove_all(directory, ignored);
        }
    }

    std::filesystem::path make() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velorin-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::system_error(errno, std::generic_category(), "cannot make a temporary directory");
        }
        // Only the list needs the lock, as mkdtemp makes a unique directory by itself. The
        // returned copy is made before the lock is released, while no other thread can move the
        // elements.
        const std::lock_guard lock(mutex_);
        directories_.emplace_back(pattern);
        return directories_.back();
    }

private:
    std::mutex mutex_;
    std::vector<std::filesystem::path> directories_;
};

TemporaryDirectories& temporaryDirectories() {
    static TemporaryDirectories directories;
    return directories;
}

}  // namespace

std::filesystem::path makeTemporaryDirectory() { return temporaryDirectories().make(); }

std::filesystem::path writeTestDatabase(std::string_view description, std::string_view fileName) {
    std::filesystem::path file = makeTemporaryDirectory() / std::filesystem::path(fileName);
    jet::writeDatabase(jet::parseDescription(description, "test description"), file);
    return file;
}

}  // namespace velorin::testing
