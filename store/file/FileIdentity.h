#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>

namespace velorin {

// Which file a path or an open stream stands for, and in what state: device, inode, size and
// modification time. Two equal identities mean that nothing replaced or rewrote the file in
// between, which lets the store trust that libmdb reads the very file it checked.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    // Nanoseconds, so that a file rewritten with as many bytes within a second tells from the one
    // before where the file system keeps them.
    std::int64_t modifiedTime = 0;

    static std::optional<FileIdentity> ofPath(const std::filesystem::path& file);
    static std::optional<FileIdentity> ofStream(std::FILE* stream);

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

}  // namespace velorin
