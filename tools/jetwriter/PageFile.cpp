/*
 * Writes pages to a file, gathering consecutive ones in a buffer so that they go out in one run. A
 * page that does not continue the run, or a full buffer, causes a flush at the offset of the run's
 * first page. The destructor only closes the descriptor, so pages still pending are lost unless
 * finish was called.
 */
#include "tools/jetwriter/PageFile.h"

#include "jet/JetFormat.h"
#include "jet/JetPageEncoding.h"
#include "tools/jetwriter/WriteError.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <span>
#include <string>

namespace velorin::jetwriter {

namespace {

constexpr std::size_t pendingLimit = 256 * sizeof(Page);

[[noreturn]] void fail(const std::string& what, const std::filesystem::path& path) {
    throw WriteError("cannot " + what + " " + path.string() + ": " + std::strerror(errno));
}

}  // namespace

PageFile::PageFile(const std::filesystem::path& path, std::size_t pageSize, std::uint32_t encodingKey)
    : path_(path),
      descriptor_(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)),
      pageSize_(pageSize),
      encodingKey_(encodingKey) {
    if (descriptor_ < 0) fail("create", path_);
    pending_.reserve(pendingLimit);
}

PageFile::~PageFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

std::uint32_t PageFile::allocate() {
    // Page numbers stay below 2^24, the range the page part of a row pointer can express.
    if (pageCount_ >= (1U << 24)) throw WriteError("the database would have more pages than a row pointer reaches");
    return pageCount_++;
}

void PageFile::write(std::uint32_t pageNumber, const Page& page) {
    const auto pendingPages = static_cast<std::uint32_t>(pending_.size() / pageSize_);
    if (pending_.empty() || pageNumber != pendingFirst_ + pendingPages || pending_.size() >= pendingLimit) {
        flush();
        pendingFirst_ = pageNumber;
    }
    pending_.insert(pending_.end(), page.begin(), page.begin() + static_cast<std::ptrdiff_t>(pageSize_));
    // The copy in the buffer is encoded, not the caller's page, which stays readable and can be
    // reused.
    jet::togglePageEncoding(std::span(pending_).last(pageSize_), pageNumber, encodingKey_);
}

void PageFile::flush() {
    const std::uint8_t* data = pending_.data();
    std::size_t left = pending_.size();
    auto offset = static_cast<off_t>(pendingFirst_) * static_cast<off_t>(pageSize_);
    while (left > 0) {
        const ssize_t written = ::pwrite(descriptor_, data, left, offset);
        if (written < 0) {
            // An interrupted call wrote nothing and is repeated; a short write moves the pointer
            // and offset on and the loop writes the rest.
            if (errno == EINTR) continue;
            fail("write", path_);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
        offset += written;
    }
    pending_.clear();
}

void PageFile::finish() {
    flush();
    const int descriptor = descriptor_;
    // Cleared before the close so that the destructor does not close the same descriptor again
    // when the error below is thrown.
    descriptor_ = -1;
    if (::close(descriptor) != 0) fail("close", path_);
}

}  // namespace velorin::jetwriter
