#include "store/file/check/LiveRowTally.h"

namespace velorin {

LiveRowTally::LiveRowTally(std::size_t pages) : pages_(pages), counted_(std::make_unique<std::atomic<bool>[]>(pages)) {}

std::optional<std::uint64_t> LiveRowTally::count(std::size_t place, std::uint64_t rows) {
    if (counted_[place].exchange(true)) return std::nullopt;
    // The rows are added before the page is counted, so the call that counts the last page sees
    // every page's rows.
    rows_.fetch_add(rows);
    if (pagesCounted_.fetch_add(1) + 1 != pages_) return std::nullopt;
    return rows_.load();
}

}  // namespace velorin
