#pragma once

#include "store/Executor.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velorin {

// Where a text lies in a TextArena.
struct TextRef {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
};

// All texts of a snapshot in one buffer, so that a million short texts cost one allocation
// and eight bytes of bookkeeping each.
class TextArena {
public:
    TextRef add(std::string_view text);
    void reserve(std::size_t bytes) { bytes_.reserve(bytes); }
    // The ref must come from this arena, so its bytes lie within it.
    std::string_view view(TextRef ref) const { return {bytes_.data() + ref.offset, ref.length}; }
    void shrinkToFit() { bytes_.shrink_to_fit(); }
    std::size_t size() const { return bytes_.size(); }
    // The texts' bytes, taken out of the arena.
    std::string takeBytes() && { return std::move(bytes_); }

private:
    std::uint32_t append(std::string_view bytes);

    std::string bytes_;
};

// Turns the lengths of consecutive texts into where each ends: ends[i] for i >= 1 holds the
// length of text i - 1 and becomes ends[0] plus the sum of ends[1 .. i]; ends[0], the first
// start, stays. Runs on the executor's threads. Raises std::length_error when the texts exceed
// 4 GiB, as a TextArena does.
void runningEnds(std::span<std::uint32_t> ends, const Executor& executor);

}  // namespace velorin
