#pragma once

#include "jet/JetFormat.h"
#include "store/file/check/DataPageRows.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace velorin {

// The rows of the pages of long values that Memo fields point to, read from the checked file as
// its data pages are, never through libmdb, which would complain onto stderr of a page that the
// file no longer holds. The last page read is kept with its rows: the rows of one value, and of
// values written one after another, mostly lie on one page.
class LongValuePages {
public:
    LongValuePages(int descriptor, const jet::Format& format, std::uint32_t databaseKey, std::uint64_t pageCount);

    // The bytes of the row that `rowPointer` names on a page of long values, valid until the next
    // call; nothing when there is no such row or the page cannot be read.
    std::optional<std::span<const std::uint8_t>> row(std::uint32_t rowPointer);

private:
    bool read(std::uint32_t pageNumber);

    int descriptor_;
    const jet::Format& format_;
    std::uint32_t databaseKey_;
    std::uint64_t pageCount_;
    std::uint32_t pageNumber_ = 0;  // of the page held, 0 for none: page 0 holds no long values
    std::vector<std::uint8_t> page_;
    std::vector<check::RowExtent> rows_;
};

}  // namespace velorin
