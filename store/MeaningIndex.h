#pragma once

#include "store/TextArena.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace velorin {

// The rows of one meanings table in memory: the meanings of a wordID in row order, and the
// sample statement of the first row with a given meaning.
class MeaningIndex {
public:
    // Collects the table's rows in row order. A NULL meaning is kept as an empty text that
    // equals nothing; a row without a wordID belongs to no headword.
    class Builder {
    public:
        void add(std::optional<std::int64_t> wordId, std::optional<std::string_view> meaning,
                 std::optional<std::string_view> sampleStatement);
        // The rows of the parts, part after part: the parts of a table read at the same time.
        static Builder joined(std::vector<Builder>&& parts);
        MeaningIndex build() &&;

    private:
        TextArena texts_;
        std::vector<std::optional<std::int64_t>> ids_;
        std::vector<TextRef> meanings_;
        std::vector<TextRef> samples_;
    };

    // The meaning of every row with the wordID, in row order.
    std::vector<std::string_view> meaningsOf(std::int64_t wordId) const;
    // The sample statement of the first row whose meaning equals the text after NFC; nothing
    // when no row does or when that row has no sample statement.
    std::optional<std::string_view> sampleFor(std::string_view meaning) const;

private:
    static constexpr TextRef null{0xFFFFFFFF, 0};  // stands for a NULL value
    static bool isNull(TextRef ref) { return ref.offset == null.offset; }
    std::string_view text(TextRef ref) const { return isNull(ref) ? std::string_view() : texts_.view(ref); }

    TextArena texts_;
    std::vector<TextRef> meanings_;  // by row
    std::vector<TextRef> samples_;   // by row
    // Rows with a wordID, sorted by wordID then row.
    std::vector<std::int64_t> sortedIds_;
    std::vector<std::uint32_t> rowsById_;
    // Rows with a meaning, sorted by the hash of the meaning's NFC form, then row.
    std::vector<std::uint64_t> sortedHashes_;
    std::vector<std::uint32_t> rowsByHash_;
};

}  // namespace velorin
