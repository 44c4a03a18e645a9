#pragma once

#include "store/Executor.h"
#include "store/index/SnapshotSections.h"
#include "store/index/TextArena.h"
#include "store/index/ViewedArray.h"
#include "store/threads/UnfilledArray.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace velorin {

// The meaning and sample statement of each row of a meanings table, in one buffer: per row a
// header (the meaning's length, which of the two values are NULL and whether the row begins a
// group of rows, then the sample's length, seven bits to a byte), then the meaning's bytes, then
// the sample's. A row is found by its place, where its header begins, and tells where the next
// one begins, so that a row costs its texts and two or three bytes more.
class MeaningRows {
public:
    struct Row {
        std::optional<std::string_view> meaning;
        std::optional<std::string_view> sample;
        bool startsGroup = false;
        std::uint32_t next = 0;  // the place of the row after it
    };

    // No rows.
    MeaningRows() = default;

    // The rows 0 .. count - 1, row i being rowAt(i), laid out on the executor's threads: the
    // length of every row first, then each row written to its place. `places` receives the
    // place of every row and, last, the end of the rows. rowAt is called twice per row, from
    // several threads at once.
    template <class RowAt>
    static MeaningRows laidOut(std::uint32_t count, RowAt rowAt, UnfilledArray<std::uint32_t>& places,
                               const Executor& executor) {
        places = UnfilledArray<std::uint32_t>(std::size_t{count} + 1);
        places[0] = 0;
        executor.forEachInChunks(count, [&](std::size_t i) {
            const Row row = rowAt(i);
            places[i + 1] = static_cast<std::uint32_t>(header(row).length + row.meaning.value_or("").size() +
                                                       row.sample.value_or("").size());
        });
        runningEnds(std::span(places), executor);
        UnfilledArray<char> bytes(places[count]);
        executor.forEachInChunks(count, [&](std::size_t i) { write(bytes.begin() + places[i], rowAt(i)); });
        MeaningRows rows;
        rows.bytes_ = ViewedArray<char>::owning(std::move(bytes));
        return rows;
    }

    // The rows are most of a cache's bytes and a query reads a few of them: they are checked on
    // use.
    void addSections(SectionsOut& out) const { out.addCheckedOnUse(bytes_); }
    // The rows of the section that addSections listed, unchecked: checkedRow tells whether a
    // row lies within them, and raises InconsistentSnapshot when its bytes are not as saved.
    static MeaningRows fromSections(SectionsIn& in) {
        MeaningRows rows;
        rows.bytes_ = in.nextCheckedOnUse<char>();
        rows.useCheck_ = in.useCheck();
        require(rows.bytes_.size() <= std::numeric_limits<std::uint32_t>::max());
        return rows;
    }

    // Whether the rows were laid out here, and are sound, rather than a cache's.
    bool laidOutHere() const { return bytes_.ownsItems(); }
    // The bytes of every row: every place lies below.
    std::uint32_t size() const { return static_cast<std::uint32_t>(bytes_.size()); }
    // Inline, so that a walk over rows that reads only `next` decodes no more than the lengths.
    Row row(std::uint32_t place) const {
        const char* bytes = bytes_.data() + place;
        std::size_t at = 0;
        const std::uint64_t first = readNumber(bytes, at);
        const std::size_t sampleLength = readNumber(bytes, at);
        return rowOf(place, at, first, sampleLength);
    }
    // The row at the place when its header and texts lie within the rows, as every row of rows
    // laid out here does; a place of a cache may be anything. Inline too: a query walks its rows.
    std::optional<Row> checkedRow(std::uint32_t place) const {
        const std::optional<Lengths> lengths = checkedLengths(place);
        if (!lengths) return std::nullopt;
        return rowOf(place, lengths->headerBytes, lengths->first, lengths->sampleLength);
    }
    // The place of the row after the one at the place, when that one lies within the rows, as
    // checkedRow finds it: for a walk over rows, which then reads their texts with row().
    std::optional<std::uint32_t> checkedNext(std::uint32_t place) const {
        const std::optional<Lengths> lengths = checkedLengths(place);
        if (!lengths) return std::nullopt;
        return static_cast<std::uint32_t>(place + lengths->headerBytes + (lengths->first >> 3) + lengths->sampleLength);
    }
    // Asks for the row's first bytes to be brought into the cache, to be read soon after.
    void fetch(std::uint32_t place) const { __builtin_prefetch(bytes_.data() + place); }
    // The place must lie within the rows.
    bool startsGroup(std::uint32_t place) const {
        requireSaved(place, place + 1);
        return (static_cast<unsigned char>(bytes_[place]) & groupStartBit) != 0;
    }

private:
    // The header's first byte holds the flags in its low bits.
    static constexpr unsigned groupStartBit = 4;
    static constexpr unsigned meaningIsNullBit = 2;
    static constexpr unsigned sampleIsNullBit = 1;
    // Seven bits to a byte, low bits first, the top bit telling that more follow.
    static std::uint64_t readNumber(const char* bytes, std::size_t& at) {
        std::uint64_t number = 0;
        for (unsigned shift = 0;; shift += 7) {
            const auto byte = static_cast<unsigned char>(bytes[at++]);
            number |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0) return number;
        }
    }
    // The numbers of a row's header, and its length.
    struct Lengths {
        std::size_t headerBytes;
        std::uint64_t first;  // the meaning's length and the flags
        std::size_t sampleLength;
    };
    // Raises InconsistentSnapshot unless the bytes from `from` up to `to` (both within the rows)
    // are as saved; rows that need no check pass.
    void requireSaved(std::size_t from, std::size_t to) const {
        if (useCheck_) require((*useCheck_)(bytes_.bytes().subspan(from, to - from)));
    }
    // The header at the place, when it and the texts it counts lie within the rows.
    std::optional<Lengths> checkedLengths(std::uint32_t place) const {
        const std::size_t size = bytes_.size();
        // A header's two numbers take at most twenty bytes.
        constexpr std::size_t longestHeader = 20;
        if (place < size) requireSaved(place, std::min<std::size_t>(size, std::size_t{place} + longestHeader));
        std::size_t at = place;
        std::uint64_t numbers[2] = {};
        for (std::uint64_t& number : numbers) {
            // At most ten bytes, as a number below 2^64 takes.
            for (unsigned shift = 0;; shift += 7) {
                if (at >= size || shift > 63) return std::nullopt;
                const auto byte = static_cast<unsigned char>(bytes_[at++]);
                number |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
                if ((byte & 0x80) == 0) break;
            }
        }
        const std::uint64_t left = size - at;
        const std::uint64_t meaningLength = numbers[0] >> 3;
        if (meaningLength > left || numbers[1] > left - meaningLength) return std::nullopt;
        requireSaved(at, at + meaningLength + numbers[1]);
        return Lengths{at - place, numbers[0], static_cast<std::size_t>(numbers[1])};
    }
    // The row whose header, `headerBytes` long, holds these numbers.
    Row rowOf(std::uint32_t place, std::size_t headerBytes, std::uint64_t first, std::size_t sampleLength) const {
        const char* texts = bytes_.data() + place + headerBytes;
        const std::size_t meaningLength = first >> 3;
        Row row;
        row.startsGroup = (first & groupStartBit) != 0;
        if ((first & meaningIsNullBit) == 0) row.meaning = std::string_view(texts, meaningLength);
        if ((first & sampleIsNullBit) == 0) row.sample = std::string_view(texts + meaningLength, sampleLength);
        row.next = static_cast<std::uint32_t>(place + headerBytes + meaningLength + sampleLength);
        return row;
    }
    struct Header {
        std::array<char, 20> bytes{};
        std::size_t length = 0;
    };
    static Header header(const Row& row);
    static void write(char* at, const Row& row);

    ViewedArray<char> bytes_;
    std::shared_ptr<const UseCheck> useCheck_;  // none for rows laid out here or otherwise sound
};

}  // namespace velorin
