#pragma once

#include <algorithm>
#include <cstddef>

namespace velorin {

// A table's data pages divided into runs of consecutive pages of about equal length, each read
// as one task: a few parts per thread, so that a thread that finishes early finds more, and never
// more parts than pages. With one thread the table is one part.
class TableParts {
public:
    TableParts(std::size_t pages, unsigned threads)
        : pages_(pages), count_(threads > 1 ? std::clamp<std::size_t>(pages, 1, partsPerThread * threads) : 1) {}

    std::size_t count() const { return count_; }
    // The part's pages, as places in the table's list of pages: [first, end).
    std::size_t first(std::size_t part) const { return pages_ * part / count_; }
    std::size_t end(std::size_t part) const { return first(part + 1); }

private:
    static constexpr std::size_t partsPerThread = 4;
    std::size_t pages_;
    std::size_t count_;
};

}  // namespace velorin
