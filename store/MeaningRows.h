#pragma once

#include "store/TextArena.h"

#include <cstdint>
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

    // Room for `rows` rows of `textBytes` bytes of texts in all.
    void reserve(std::size_t rows, std::size_t textBytes);
    void add(std::optional<std::string_view> meaning, std::optional<std::string_view> sample);
    void shrinkToFit();

    std::uint32_t size() const { return static_cast<std::uint32_t>(starts_.size() - 1); }
    Row row(std::uint32_t index) const;

private:
    TextArena arena_;
    std::vector<std::uint32_t> starts_{0};  // row i lies in [starts_[i], starts_[i + 1])
};

}  // namespace velorin
