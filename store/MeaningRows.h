#pragma once

#include "store/ParallelTasks.h"
#include "store/TextArena.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace velorin {

// The meaning and sample statement of each row of a meanings table, in one buffer: per row a
// header of a byte or two (the meaning's length and which of the two values are NULL), then the
// meaning's bytes, then the sample's. A row costs its texts and about five bytes more.
class MeaningRows {
public:
    struct Row {
        std::optional<std::string_view> meaning;
        std::optional<std::string_view> sample;
    };

    // No rows.
    MeaningRows() = default;

    // The rows 0 .. count - 1, row i being rowAt(i), laid out on up to `threads` threads: the
    // length of every row first, then each row written to its place. rowAt is called twice per
    // row, from several threads at once.
    template <class RowAt>
    static MeaningRows laidOut(std::uint32_t count, RowAt rowAt, unsigned threads) {
        MeaningRows rows;
        rows.starts_.resize(std::size_t{count} + 1);
        forEachInChunks(count, threads, [&](std::size_t i) {
            const Row row = rowAt(i);
            std::array<char, maxHeaderBytes> header{};
            rows.starts_[i + 1] = static_cast<std::uint32_t>(headerOf(row, header) + row.meaning.value_or("").size() +
                                                             row.sample.value_or("").size());
        });
        runningEnds(rows.starts_);
        rows.bytes_ = std::make_unique_for_overwrite<char[]>(rows.starts_.back());
        forEachInChunks(count, threads, [&](std::size_t i) { rows.write(i, rowAt(i)); });
        return rows;
    }

    std::uint32_t size() const { return static_cast<std::uint32_t>(starts_.size() - 1); }
    Row row(std::uint32_t index) const;

private:
    static constexpr std::size_t maxHeaderBytes = 10;
    // The row's header in `bytes`; its length.
    static std::size_t headerOf(const Row& row, std::array<char, maxHeaderBytes>& bytes);
    void write(std::size_t index, const Row& row);

    std::unique_ptr<char[]> bytes_;
    std::vector<std::uint32_t> starts_{0};  // row i lies in [starts_[i], starts_[i + 1])
};

}  // namespace velorin
