#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace velorin {

// The live rows found on the pages that a table's usage map names, counted page by page by parts
// of the table that may be checked at the same time on several threads. Each page counts once,
// however often its part is checked; the call that counts the last page learns the total, so that
// exactly one part compares it with the table definition's row count.
class LiveRowTally {
public:
    explicit LiveRowTally(std::size_t pages);

    // Counts the live rows of the page at `place` in the table's list of pages. Returns the total
    // of all pages when this call counted the last of them, nothing otherwise.
    std::optional<std::uint64_t> count(std::size_t place, std::uint64_t rows);

private:
    std::size_t pages_;
    std::unique_ptr<std::atomic<bool>[]> counted_;
    std::atomic<std::size_t> pagesCounted_{0};
    std::atomic<std::uint64_t> rows_{0};
};

}  // namespace velorin
