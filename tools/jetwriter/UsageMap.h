#pragma once

#include "jet/JetFormat.h"
#include "tools/jetwriter/PageFile.h"

#include <cstdint>
#include <vector>

namespace velorin::jetwriter {

// The number of bitmap pages that a usage map needs to reach every page of a file of `pageCount` pages.
std::size_t usageBitmapSlots(std::uint32_t pageCount, const jet::Format& format);

// Writes the bitmap pages (page type 5) that mark `pages`, and returns the type-1 usage map row
// that lists them: the byte 1, then one 4-byte page number per slot, 0 where no page of the slot's
// range is marked.
std::vector<std::uint8_t> writeUsageMap(PageFile& file, const jet::Format& format,
                                        const std::vector<std::uint32_t>& pages, std::size_t slots);

}  // namespace velorin::jetwriter
