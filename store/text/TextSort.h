#pragma once

#include "store/threads/ParallelSort.h"
#include "store/threads/ParallelTasks.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace velorin {

// The positions 0 .. count-1 ordered by the text of each, compared bytewise, and positions with
// equal texts by `tieLess`, on up to `threads` threads. The first eight bytes of every text, as
// one big-endian number, are kept beside its position: they settle most comparisons without a
// jump to the text itself, which at a million texts is a cache miss each time. `textOf` and
// `tieLess` are called from several threads at once.
template <typename TextOf, typename TieLess>
std::vector<std::uint32_t> sortedByText(std::uint32_t count, TextOf textOf, TieLess tieLess, unsigned threads) {
    struct Entry {
        std::uint64_t prefix;
        std::uint32_t position;
    };
    std::vector<Entry> entries(count);
    forEachInChunks(count, threads, [&](std::size_t position) {
        const std::string_view text = textOf(static_cast<std::uint32_t>(position));
        std::uint64_t prefix = 0;
        for (std::size_t byte = 0; byte < sizeof prefix; ++byte)
            prefix = prefix << 8 | (byte < text.size() ? static_cast<unsigned char>(text[byte]) : 0U);
        entries[position] = {prefix, static_cast<std::uint32_t>(position)};
    });
    parallelSort(entries, threads, [&](const Entry& a, const Entry& b) {
        if (a.prefix != b.prefix) return a.prefix < b.prefix;
        const int order = textOf(a.position).compare(textOf(b.position));
        return order != 0 ? order < 0 : tieLess(a.position, b.position);
    });
    std::vector<std::uint32_t> positions;
    positions.reserve(count);
    for (const Entry& entry : entries) positions.push_back(entry.position);
    return positions;
}

}  // namespace velorin
