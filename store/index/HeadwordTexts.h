#pragma once

#include "store/Executor.h"
#include "store/index/SnapshotSections.h"
#include "store/index/TextArena.h"
#include "store/index/ViewedArray.h"
#include "store/threads/UnfilledArray.h"

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace velorin {

// The words of a headword table by rank, each with its match key, in one buffer: a word's bytes,
// then its key's where the key differs from the word. Under the rule that keeps accents most
// headwords are their own key, and most others have a key as long as the word (a capital folded
// to its small letter), which begins halfway; a key of another length, as most are where accents
// are folded away, has the word's length written before the word, so that a word is found
// without a search under either rule. A headword costs its bytes, four bytes of offset and, with
// a key of another length, a byte more for a word shorter than 128 bytes.
class HeadwordTexts {
public:
    // No headwords.
    HeadwordTexts() : starts_(ViewedArray<std::uint32_t>::viewing(noEntries)) {}

    // The words of ranks 0 .. count - 1, rank r's being wordAt(r) with the key keyAt(r), laid out
    // on the executor's threads: every entry's length first, then each entry written to its
    // place. wordAt and keyAt are called several times per rank, from several threads at once.
    template <class WordAt, class KeyAt>
    static HeadwordTexts laidOut(std::uint32_t count, WordAt wordAt, KeyAt keyAt, const Executor& executor) {
        std::vector<std::uint32_t> starts(std::size_t{count} + 1);
        executor.forEachInChunks(count,
                                 [&](std::size_t rank) { starts[rank + 1] = entryBytes(wordAt(rank), keyAt(rank)); });
        runningEnds(starts, executor);
        const std::uint32_t size = starts.back();
        if (size & kindBits) throw std::length_error("the headwords of one table exceed 1 GiB");
        UnfilledArray<char> bytes(size);
        executor.forEachInChunks(
            count, [&](std::size_t rank) { write(bytes.begin(), starts[rank], wordAt(rank), keyAt(rank)); });
        HeadwordTexts texts;
        texts.bytes_ = ViewedArray<char>::owning(std::move(bytes));
        texts.starts_ = ViewedArray<std::uint32_t>::owning(std::move(starts));
        return texts;
    }

    static constexpr std::size_t sectionCount = 2;
    void addSections(SectionsOut& out) const {
        out.add(bytes_);
        out.add(starts_);
    }
    // The texts of the sections that addSections listed, checked on the executor's threads so
    // that every entry lies within the bytes and every word's length within its entry.
    static HeadwordTexts fromSections(SectionsIn& in, const Executor& executor);

    std::uint32_t size() const { return static_cast<std::uint32_t>(starts_.size() - 1); }
    std::string_view word(std::uint32_t rank) const {
        const Entry entry = entryOf(bytes_.data(), starts_.data(), rank);
        return bytes(entry.wordStart, entry.wordEnd);
    }
    std::string_view key(std::uint32_t rank) const {
        const Entry entry = entryOf(bytes_.data(), starts_.data(), rank);
        return bytes(entry.keyStart, entry.end);
    }

    // Appends the words of those of `count` ranks that are listed, the i-th rank being rankAt(i)
    // and listed when listed(rank): word() in a loop that keeps the buffers' places in registers
    // and writes through a plain pointer, for the lists of thousands of words that one keystroke
    // gives.
    template <class RankAt, class Listed>
    void appendWords(std::size_t count, RankAt rankAt, Listed listed, std::vector<std::string_view>& words) const {
        const char* text = bytes_.data();
        const std::uint32_t* starts = starts_.data();
        const std::size_t first = words.size();
        words.resize(first + count);
        std::string_view* out = words.data() + first;
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint32_t rank = rankAt(i);
            if (!listed(rank)) continue;
            const Entry entry = entryOf(text, starts, rank);
            *out++ = std::string_view(text + entry.wordStart, entry.wordEnd - entry.wordStart);
        }
        words.resize(static_cast<std::size_t>(out - words.data()));
    }

    template <class Listed>
    void appendWords(std::span<const std::uint32_t> ranks, Listed listed, std::vector<std::string_view>& words) const {
        appendWords(
            ranks.size(), [data = ranks.data()](std::size_t i) { return data[i]; }, listed, words);
    }

private:
    // Set in the start of an entry whose key differs from its word.
    static constexpr std::uint32_t ownKeyBit = 0x80000000;
    // Set besides in the start of an entry whose key differs from its word in length, which
    // begins with the word's length.
    static constexpr std::uint32_t lengthBit = 0x40000000;
    static constexpr std::uint32_t kindBits = ownKeyBit | lengthBit;

    // Where a rank's word and key lie in the buffer; its key ends where its entry does.
    struct Entry {
        std::uint32_t wordStart;
        std::uint32_t wordEnd;
        std::uint32_t keyStart;
        std::uint32_t end;
    };
    // Of the buffer and the starts given, so that a loop keeps them in registers.
    static Entry entryOf(const char* text, const std::uint32_t* starts, std::uint32_t rank) {
        const std::uint32_t bits = starts[rank];
        std::uint32_t start = bits & ~kindBits;
        const std::uint32_t end = starts[rank + 1] & ~kindBits;
        if (!(bits & ownKeyBit)) [[likely]]
            return {start, end, start, end};
        if (!(bits & lengthBit)) {
            const std::uint32_t half = start + (end - start) / 2;
            return {start, half, half, end};
        }
        const std::uint32_t length = readLength(text, start);
        return {start, start + length, start + length, end};
    }

    // The word's length before an entry's word: seven bits a byte, the lowest first, the high bit
    // set in every byte but the last. Of a headword shorter than 128 bytes, one byte.
    static std::uint32_t lengthBytes(std::size_t length) {
        std::uint32_t bytes = 1;
        while (length >>= 7) ++bytes;
        return bytes;
    }
    // Writes the length at `at`, answering where it ends.
    static char* writeLength(char* at, std::size_t length);
    // Whether the length before an entry's word ends within the entry and the word too.
    static bool lengthFits(const char* text, std::uint32_t start, std::uint32_t end);
    // Reads the length that begins at `at` and moves `at` past it.
    static std::uint32_t readLength(const char* text, std::uint32_t& at) {
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            const auto byte = static_cast<unsigned char>(text[at++]);
            length |= std::uint32_t{byte & 0x7FU} << shift;
            if (byte < 0x80) return length;
        }
    }

    // Whether the key is the word, told without reading either where both are the same bytes, as
    // a headword that is its own key is given.
    static bool isWord(std::string_view key, std::string_view word) {
        return (key.data() == word.data() && key.size() == word.size()) || key == word;
    }
    static std::uint32_t entryBytes(std::string_view word, std::string_view key);
    std::string_view bytes(std::uint32_t begin, std::uint32_t end) const {
        return {bytes_.data() + begin, end - begin};
    }
    // Writes the entry at its start in `text`, marking the start with its kind.
    static void write(char* text, std::uint32_t& start, std::string_view word, std::string_view key);

    static constexpr std::uint32_t noEntries[1] = {0};

    ViewedArray<char> bytes_;
    // Rank r's entry lies in [starts_[r], starts_[r + 1]), kindBits aside.
    ViewedArray<std::uint32_t> starts_;
};

}  // namespace velorin
