#include "store/file/FileIdentity.h"

#include <sys/stat.h>

namespace velorin {
namespace {

FileIdentity identityOf(const struct stat& status) {
    FileIdentity identity;
    identity.device = static_cast<std::uint64_t>(status.st_dev);
    identity.inode = static_cast<std::uint64_t>(status.st_ino);
    identity.size = static_cast<std::int64_t>(status.st_size);
    identity.modifiedTime = static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
    return identity;
}

}  // namespace

std::optional<FileIdentity> FileIdentity::ofPath(const std::filesystem::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) return std::nullopt;
    return identityOf(status);
}

std::optional<FileIdentity> FileIdentity::ofStream(std::FILE* stream) {
    struct stat status {};
    // The null test comes first because fileno needs a real stream.
    if (stream == nullptr || ::fstat(fileno(stream), &status) != 0) return std::nullopt;
    return identityOf(status);
}

}  // namespace velorin
