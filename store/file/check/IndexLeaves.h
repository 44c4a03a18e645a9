#pragma once

#include "store/file/check/PageReader.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace velorin::check {

// Calls `visit` with every entry of the leaves of the index whose tree has its root on `rootPage`,
// in key order, each whole: the prefix that it shares with the first entry of its page put back
// before it. The first leaf is found down the first entries of the tree, the others along the
// leaves' next pages. Refuses a page that is no index page of the table that starts on
// `tablePage`, a walk that comes back to a page, and an entry that does not lie within its page.
void forEachLeafEntry(PageReader& file, std::uint32_t rootPage, std::uint32_t tablePage, const std::string& where,
                      const std::function<void(std::span<const std::uint8_t>)>& visit);

}  // namespace velorin::check
