#pragma once

#include "jet/JetFormat.h"
#include "tools/jetwriter/PageFile.h"
#include "tools/jetwriter/RowPages.h"

#include <cstdint>
#include <span>
#include <vector>

namespace velorin::jetwriter {

// Memo values stored outside their rows, on long value ("LVAL") pages: a value that fits on one
// page as a single row, a longer one as a chain of rows each of which begins with a pointer to the
// next.
class LongValues {
public:
    LongValues(PageFile& file, const jet::Format& format);

    // Stores the value and fills `field` (jet::longValueFieldSize bytes) so that it points at it.
    void store(std::span<const std::uint8_t> value, std::span<std::uint8_t> field);
    // Writes the open page.
    void finish();

private:
    const jet::Format& format_;
    RowPages pages_;
    std::vector<std::uint8_t> row_;
};

}  // namespace velorin::jetwriter
