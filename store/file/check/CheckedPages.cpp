#include "store/file/check/CheckedPages.h"

#include "store/file/check/Require.h"

#include <sys/mman.h>
#include <unistd.h>

#include <string>

namespace velorin::check {

CheckedPages::CheckedPages(std::uint64_t fileSize, std::size_t pageSize)
    : descriptor_(::memfd_create("velorin-checked-pages", MFD_CLOEXEC)),
      pageSize_(pageSize),
      kept_(fileSize / pageSize) {
    if (descriptor_ >= 0 && ::ftruncate(descriptor_, static_cast<off_t>(fileSize)) == 0) return;
    if (descriptor_ >= 0) ::close(descriptor_);
    require(false, "the checked pages find no room in memory");
}

CheckedPages::~CheckedPages() { ::close(descriptor_); }

void CheckedPages::copy(std::uint64_t pageNumber, std::span<std::uint8_t> page) const {
    require(::pread(descriptor_, page.data(), page.size(), static_cast<off_t>(pageNumber * pageSize_)) ==
                static_cast<ssize_t>(page.size()),
            "a checked page cannot be read again");
}

void CheckedPages::keep(std::uint64_t pageNumber, std::span<const std::uint8_t> page) {
    require(::pwrite(descriptor_, page.data(), page.size(), static_cast<off_t>(pageNumber * pageSize_)) ==
                static_cast<ssize_t>(page.size()),
            "a checked page cannot be kept");
    kept_[pageNumber] = true;
}

std::filesystem::path CheckedPages::path() const {
    return std::filesystem::path("/proc/self/fd") / std::to_string(descriptor_);
}

}  // namespace velorin::check
