#pragma once

#include "jet/JetFormat.h"
#include "store/file/check/PageReader.h"
#include "store/file/check/Require.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace velorin::check {

// One row of a data page: [start, end) within the page.
struct RowExtent {
    std::size_t start;
    std::size_t end;
    bool skipped;  // a deleted row, or the pointer left where a row moved
    bool moved;    // a row that moved here from another slot, by which its table's indexes name it

    std::size_t size() const { return end - start; }
};

// The rows of a data page, as libmdb finds them: a row ends where the row before it starts.
// Refuses a row count or a row offset that lies outside its place.
std::vector<RowExtent> rowExtents(std::span<const std::uint8_t> page, const jet::Format& format,
                                  std::uint64_t pageNumber);

enum class RowPage { Data, LongValue };

// The bytes of the row that a row pointer names, on a data page or, for a long value, on a page
// of long values.
Bytes findRow(PageReader& file, std::uint32_t rowPointer, const std::string& where, RowPage kind = RowPage::Data);

}  // namespace velorin::check
