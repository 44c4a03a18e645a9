#include "store/file/LongValuePages.h"

#include "jet/JetPageEncoding.h"
#include "store/file/check/JetFileCheck.h"

#include <unistd.h>

namespace velorin {

LongValuePages::LongValuePages(int descriptor, const jet::Format& format, std::uint32_t databaseKey,
                               std::uint64_t pageCount)
    : descriptor_(descriptor), format_(format), databaseKey_(databaseKey), pageCount_(pageCount) {}

std::optional<std::span<const std::uint8_t>> LongValuePages::row(std::uint32_t rowPointer) {
    const std::uint32_t pageNumber = jet::pageOf(rowPointer);
    if (pageNumber != pageNumber_ && !read(pageNumber)) return std::nullopt;
    const std::size_t row = jet::rowOf(rowPointer);
    if (row >= rows_.size()) return std::nullopt;
    return std::span<const std::uint8_t>(page_).subspan(rows_[row].start, rows_[row].size());
}

bool LongValuePages::read(std::uint32_t pageNumber) {
    pageNumber_ = 0;
    rows_.clear();
    if (pageNumber == 0 || pageNumber >= pageCount_) return false;
    page_.resize(format_.pageSize);
    const auto offset = static_cast<off_t>(std::uint64_t{pageNumber} * format_.pageSize);
    if (::pread(descriptor_, page_.data(), page_.size(), offset) != static_cast<ssize_t>(page_.size())) return false;
    jet::togglePageEncoding(page_, pageNumber, databaseKey_);
    if (!isLongValuePage(page_)) return false;
    try {
        rows_ = check::rowExtents(page_, format_, pageNumber);
    } catch (const JetFileDamage&) {
        return false;
    }
    pageNumber_ = pageNumber;
    return true;
}

}  // namespace velorin
