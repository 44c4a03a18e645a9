#include "store/cache/SnapshotCache.h"

#include "store/cache/CacheFileFormat.h"
#include "store/cache/UniqueDescriptor.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace velorin {
namespace {

constexpr std::string_view cacheSuffix = ".snapshot";
// A file being written: the cache's name, this mark, and a number no other save uses.
constexpr std::string_view partMark = ".part-";
// A part not written to for this long is left over from a save that was cut short.
constexpr std::chrono::seconds abandonedPartAge{60};

// Only the user may have written what is believed or written into.
bool isTrusted(const struct stat& status) {
    return status.st_uid == ::geteuid() && (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The folder, opened without following a symbolic link at its last step, when it is trusted.
std::optional<UniqueDescriptor> openTrustedFolder(const std::filesystem::path& folder) {
    UniqueDescriptor descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    if (!descriptor.isOpen() || ::fstat(descriptor.get(), &status) != 0 || !isTrusted(status)) return std::nullopt;
    return descriptor;
}

// Makes the folder and any missing folder above it, each 0700 as the base directory rules ask.
void makeFolders(const std::filesystem::path& folder) {
    std::filesystem::path made;
    for (const std::filesystem::path& step : folder) {
        made /= step;
        if (::mkdir(made.c_str(), S_IRWXU) != 0 && errno != EEXIST) return;
    }
}

// Writes the pieces one after another, as few calls as writev allows.
bool writeAll(int descriptor, const std::vector<std::span<const std::byte>>& pieces) {
    std::vector<struct iovec> vectors;
    vectors.reserve(pieces.size());
    for (const std::span<const std::byte> piece : pieces)
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-const-cast): writev only reads the pieces
        vectors.push_back({const_cast<std::byte*>(piece.data()), piece.size()});
    std::span<struct iovec> left(vectors);
    while (!left.empty()) {
        const ssize_t written =
            ::writev(descriptor, left.data(), static_cast<int>(std::min<std::size_t>(left.size(), IOV_MAX)));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        // Past the pieces written whole, and into the one written in part.
        auto bytes = static_cast<std::size_t>(written);
        while (!left.empty() && bytes >= left.front().iov_len) {
            bytes -= left.front().iov_len;
            left = left.subspan(1);
        }
        if (bytes > 0) {
            left.front().iov_base = static_cast<std::byte*>(left.front().iov_base) + bytes;
            left.front().iov_len -= bytes;
        }
    }
    return true;
}

// Whether a file of that size may be written without the process being stopped by SIGXFSZ.
bool withinFileSizeLimit(std::uint64_t bytes) {
    struct rlimit limit {};
    return ::getrlimit(RLIMIT_FSIZE, &limit) == 0 && (limit.rlim_cur == RLIM_INFINITY || bytes <= limit.rlim_cur);
}

// A file being written in the folder, removed unless it is renamed into place.
class PartFile {
public:
    PartFile(int folder, const std::string& cacheName) : folder_(folder) {
        static std::atomic<unsigned long> saves{0};
        // O_EXCL makes the name this save's own even when another process chose it too.
        for (int attempt = 0; attempt < 8; ++attempt) {
            std::string name =
                cacheName + std::string(partMark) + std::to_string(::getpid()) + "-" + std::to_string(saves++);
            descriptor_ = UniqueDescriptor(::openat(
                folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR));
            if (descriptor_.isOpen()) name_ = std::move(name);
            if (descriptor_.isOpen() || errno != EEXIST) break;
        }
    }
    ~PartFile() {
        if (!name_.empty()) ::unlinkat(folder_, name_.c_str(), 0);
    }
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;

    bool isOpen() const { return descriptor_.isOpen(); }
    int descriptor() const { return descriptor_.get(); }

    // Closes the file and renames it to `name`, replacing what had that name.
    bool closeAndRename(const std::string& name) {
        if (!descriptor_.close() || ::renameat(folder_, name_.c_str(), folder_, name.c_str()) != 0) return false;
        name_.clear();
        return true;
    }

private:
    int folder_;
    std::string name_;
    UniqueDescriptor descriptor_{-1};
};

bool isHexDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

enum class Kept { Cache, Part, Other };

// What a file of the folder is to the cache, by its name: only the names it makes are its own.
Kept keptAs(std::string_view name) {
    const std::size_t stem = name.find('.');
    if (stem == std::string_view::npos || !isHexDigits(name.substr(0, stem))) return Kept::Other;
    const std::string_view rest = name.substr(stem);
    if (rest == cacheSuffix) return Kept::Cache;
    return rest.starts_with(partMark) ? Kept::Part : Kept::Other;
}

// Removes the oldest caches beyond the newest keptCaches, and the parts left by saves that were
// cut short.
void removeOld(int folder) {
    UniqueDescriptor listed(::dup(folder));
    DIR* directory = listed.isOpen() ? ::fdopendir(listed.get()) : nullptr;
    if (directory == nullptr) return;
    static_cast<void>(listed.release());
    struct Entry {
        std::string name;
        struct timespec modified;
    };
    std::vector<Entry> caches;
    const auto now = std::chrono::system_clock::now();
    while (const dirent* entry = ::readdir(directory)) {
        const Kept kept = keptAs(entry->d_name);
        struct stat status {};
        if (kept == Kept::Other || ::fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(status.st_mode))
            continue;
        if (kept == Kept::Cache) {
            caches.push_back({entry->d_name, status.st_mtim});
        } else if (now - std::chrono::system_clock::from_time_t(status.st_mtim.tv_sec) > abandonedPartAge) {
            ::unlinkat(folder, entry->d_name, 0);
        }
    }
    ::closedir(directory);
    if (caches.size() <= SnapshotCache::keptCaches) return;
    const auto newerFirst = [](const Entry& a, const Entry& b) {
        return a.modified.tv_sec != b.modified.tv_sec ? a.modified.tv_sec > b.modified.tv_sec
                                                      : a.modified.tv_nsec > b.modified.tv_nsec;
    };
    std::sort(caches.begin(), caches.end(), newerFirst);
    for (std::size_t i = SnapshotCache::keptCaches; i < caches.size(); ++i)
        ::unlinkat(folder, caches[i].name.c_str(), 0);
}

std::string cacheFileName(const CacheIdentity& identity) { return identity.cacheName() + std::string(cacheSuffix); }

}  // namespace

std::optional<std::filesystem::path> SnapshotCache::defaultFolder() {
    const auto absoluteVariable = [](const char* name) -> std::optional<std::filesystem::path> {
        const char* value = std::getenv(name);  // NOLINT(concurrency-mt-unsafe): the environment is not changed
        if (value == nullptr || !std::filesystem::path(value).is_absolute()) return std::nullopt;
        return std::filesystem::path(value);
    };
    if (const auto base = absoluteVariable("XDG_CACHE_HOME")) return *base / "velorin";
    if (const auto home = absoluteVariable("HOME")) return *home / ".cache" / "velorin";
    return std::nullopt;
}

std::filesystem::path SnapshotCache::fileOf(const CacheIdentity& identity) const {
    return folder_ / cacheFileName(identity);
}

std::optional<MappedSnapshot> SnapshotCache::load(const CacheIdentity& identity,
                                                  const Executor& executor) const noexcept {
    try {
        const std::optional<UniqueDescriptor> folder = openTrustedFolder(folder_);
        if (!folder) return std::nullopt;
        const UniqueDescriptor file(
            ::openat(folder->get(), cacheFileName(identity).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat status {};
        if (!file.isOpen() || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) || !isTrusted(status))
            return std::nullopt;
        std::shared_ptr<const FileMapping> mapping =
            FileMapping::of(file.get(), static_cast<std::size_t>(status.st_size));
        if (!mapping) return std::nullopt;
        return MappedSnapshot::of(std::move(mapping), identity.record(), executor);
    } catch (...) {
        return std::nullopt;
    }
}

void SnapshotCache::save(const CacheIdentity& identity, std::span<const SnapshotSection> sections,
                         const Executor& executor) const noexcept {
    try {
        makeFolders(folder_);
        const std::optional<UniqueDescriptor> folder = openTrustedFolder(folder_);
        if (!folder) return;
        const cachefile::CacheFileLayout layout(identity.record(), sections, executor);
        if (!withinFileSizeLimit(layout.fileBytes())) return;
        {
            PartFile part(folder->get(), identity.cacheName());
            if (!part.isOpen() || !writeAll(part.descriptor(), layout.pieces()) ||
                !part.closeAndRename(cacheFileName(identity)))
                return;
        }
        removeOld(folder->get());
    } catch (...) {
        // Nothing is kept: the next open reads the database file again.
    }
}

}  // namespace velorin
