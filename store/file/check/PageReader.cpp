#include "store/file/check/PageReader.h"

#include "jet/JetHeader.h"
#include "jet/JetPageEncoding.h"

#include <unistd.h>

#include <algorithm>
#include <string>

namespace velorin::check {

PageReader::PageReader(const std::filesystem::path& path, KeepPages keep) : stream_(std::fopen(path.c_str(), "rb")) {
    require(stream_ != nullptr, "the file cannot be opened");
    identity_ = FileIdentity::ofStream(stream_.get());
    require(identity_.has_value() && std::filesystem::is_regular_file(path), "the file is no regular file");
    const auto size = static_cast<std::uint64_t>(identity_->size);
    Bytes head(jet::headerBytes);
    require(size >= head.size() && std::fread(head.data(), 1, head.size(), stream_.get()) == head.size(),
            "the file is too short for a header");
    if (const std::optional<std::string_view> fault = jet::headerFault(head, size)) require(false, *fault);
    format_ = &jet::formatOf(head);
    pageCount_ = size / format_->pageSize;
    key_ = jet::databaseKey(head);
    if (keep == KeepPages::ForLibmdb) kept_.emplace(size, format_->pageSize);
    readInto(jet::headerPage, headerPage_);
    require(std::equal(head.begin(), head.end(), headerPage_.begin()), "the header changed as it was read");
    runs_.emplace(descriptor(), format_->pageSize, key_);
}

Bytes PageReader::read(std::uint64_t pageNumber) {
    if (const auto kept = recent_.find(pageNumber); kept != recent_.end()) return kept->second;
    // The cache is emptied whole when a page beyond the sixteenth is wanted; callers hold copies,
    // so they lose nothing.
    if (recent_.size() >= recentPages) recent_.clear();
    Bytes& page = recent_[pageNumber];
    readInto(pageNumber, page);
    return page;
}

void PageReader::readInto(std::uint64_t pageNumber, Bytes& page, ForLibmdb forLibmdb) {
    require(contains(pageNumber),
            [&] { return "page " + std::to_string(pageNumber) + " lies past the end of the file"; });
    page.resize(format_->pageSize);
    if (kept_ && kept_->holds(pageNumber)) {
        kept_->copy(pageNumber, page);
    } else {
        const std::uint64_t offset = pageNumber * format_->pageSize;
        require(::pread(descriptor(), page.data(), page.size(), static_cast<off_t>(offset)) ==
                    static_cast<ssize_t>(page.size()),
                [&] { return "page " + std::to_string(pageNumber) + " cannot be read"; });
        if (kept_ && forLibmdb == ForLibmdb::Keep) kept_->keep(pageNumber, page);
    }
    jet::togglePageEncoding(page, static_cast<std::uint32_t>(pageNumber), key_);
}

std::span<const std::uint8_t> PageReader::readPrivately(std::uint64_t pageNumber) {
    readInto(pageNumber, onePage_, ForLibmdb::Pass);
    return onePage_;
}

std::span<const std::uint8_t> PageReader::readFromList(std::span<const std::uint32_t> pages, std::size_t place) {
    const std::uint32_t pageNumber = pages[place];
    // A keeping reader walks the catalog's few pages, which libmdb reads too, one by one.
    if (kept_) {
        readInto(pageNumber, onePage_);
        return onePage_;
    }
    require(contains(pageNumber),
            [&] { return "page " + std::to_string(pageNumber) + " lies past the end of the file"; });
    const std::span<const std::uint8_t> bytes = runs_->read(pages, place);
    require(!bytes.empty(), [&] { return "page " + std::to_string(pageNumber) + " cannot be read"; });
    return bytes;
}

}  // namespace velorin::check
