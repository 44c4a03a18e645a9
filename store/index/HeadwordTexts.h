#pragma once

#include "store/Executor.h"
#include "store/index/TextArena.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace velorin {

// The words of a headword table by rank, each with its match key, in one buffer: a word's bytes,
// then its key's where the key differs from the word. Most headwords are their own key, and most
// others have a key as long as the word (a capital folded to its small letter), so that the place
// where an entry's key begins is kept only for the few whose key has another length: a headword
// costs its bytes and about four bytes of bookkeeping.
class HeadwordTexts {
public:
    // No headwords.
    HeadwordTexts() = default;

    // The words of ranks 0 .. count - 1, rank r's being wordAt(r) with the key keyAt(r), laid out
    // on the executor's threads: every entry's length first, then each entry written to its
    // place. wordAt and keyAt are called several times per rank, from several threads at once.
    template <class WordAt, class KeyAt>
    static HeadwordTexts laidOut(std::uint32_t count, WordAt wordAt, KeyAt keyAt, const Executor& executor) {
        HeadwordTexts texts;
        texts.starts_.resize(std::size_t{count} + 1);
        std::vector<KeyKind> kinds(count);
        executor.forEachInChunks(count, [&](std::size_t rank) {
            const std::string_view word = wordAt(rank);
            const std::string_view key = keyAt(rank);
            const bool ownKey = !isWord(key, word);
            kinds[rank] = !ownKey ? KeyKind::Word : key.size() == word.size() ? KeyKind::Even : KeyKind::Uneven;
            texts.starts_[rank + 1] = static_cast<std::uint32_t>(word.size() + (ownKey ? key.size() : 0));
        });
        runningEnds(texts.starts_, executor);
        const std::uint32_t bytes = texts.starts_.back();
        if (bytes & ownKeyBit) throw std::length_error("the headwords of one table exceed 2 GiB");
        for (std::uint32_t rank = 0; rank < count; ++rank) {
            if (kinds[rank] == KeyKind::Uneven)
                texts.unevenKeyStarts_.emplace_back(
                    rank, texts.starts_[rank] + static_cast<std::uint32_t>(wordAt(rank).size()));
        }
        texts.bytes_ = std::make_unique_for_overwrite<char[]>(bytes);
        executor.forEachInChunks(count, [&](std::size_t rank) { texts.write(rank, wordAt(rank), keyAt(rank)); });
        return texts;
    }

    std::uint32_t size() const { return static_cast<std::uint32_t>(starts_.size() - 1); }
    std::string_view word(std::uint32_t rank) const {
        const std::uint32_t start = starts_[rank] & ~ownKeyBit;
        const std::uint32_t end = starts_[rank + 1] & ~ownKeyBit;
        return bytes(start, starts_[rank] & ownKeyBit ? keyStart(rank, start, end) : end);
    }
    std::string_view key(std::uint32_t rank) const {
        const std::uint32_t start = starts_[rank] & ~ownKeyBit;
        const std::uint32_t end = starts_[rank + 1] & ~ownKeyBit;
        return bytes(starts_[rank] & ownKeyBit ? keyStart(rank, start, end) : start, end);
    }

    // Appends the words of those of `count` ranks that are listed, the i-th rank being rankAt(i)
    // and listed when listed(rank): word() in a loop that keeps the buffers' places in registers
    // and writes through a plain pointer, for the lists of thousands of words that one keystroke
    // gives.
    template <class RankAt, class Listed>
    void appendWords(std::size_t count, RankAt rankAt, Listed listed, std::vector<std::string_view>& words) const {
        const char* text = bytes_.get();
        const std::uint32_t* starts = starts_.data();
        const std::size_t first = words.size();
        words.resize(first + count);
        std::string_view* out = words.data() + first;
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint32_t rank = rankAt(i);
            if (!listed(rank)) continue;
            const std::uint32_t startBits = starts[rank];
            const std::uint32_t start = startBits & ~ownKeyBit;
            std::uint32_t end = starts[rank + 1] & ~ownKeyBit;
            if (startBits & ownKeyBit) [[unlikely]]
                end = keyStart(rank, start, end);
            *out++ = std::string_view(text + start, end - start);
        }
        words.resize(static_cast<std::size_t>(out - words.data()));
    }

    template <class Listed>
    void appendWords(std::span<const std::uint32_t> ranks, Listed listed, std::vector<std::string_view>& words) const {
        appendWords(
            ranks.size(), [data = ranks.data()](std::size_t i) { return data[i]; }, listed, words);
    }

private:
    enum class KeyKind : std::uint8_t { Word, Even, Uneven };
    // Set in the start of an entry whose key differs from its word.
    static constexpr std::uint32_t ownKeyBit = 0x80000000;

    // Whether the key is the word, told without reading either where both are the same bytes, as
    // a headword that is its own key is given.
    static bool isWord(std::string_view key, std::string_view word) {
        return (key.data() == word.data() && key.size() == word.size()) || key == word;
    }
    std::string_view bytes(std::uint32_t begin, std::uint32_t end) const { return {bytes_.get() + begin, end - begin}; }
    // Where the key of a rank with a key of its own begins, its entry being [start, end).
    [[gnu::noinline]] std::uint32_t keyStart(std::uint32_t rank, std::uint32_t start, std::uint32_t end) const {
        if (!unevenKeyStarts_.empty()) {
            const auto found = std::lower_bound(unevenKeyStarts_.begin(), unevenKeyStarts_.end(), rank,
                                                [](const auto& entry, std::uint32_t r) { return entry.first < r; });
            if (found != unevenKeyStarts_.end() && found->first == rank) return found->second;
        }
        return start + (end - start) / 2;
    }
    void write(std::size_t rank, std::string_view word, std::string_view key);

    std::unique_ptr<char[]> bytes_;
    // Rank r's word and key lie in [starts_[r], starts_[r + 1]), ownKeyBit aside.
    std::vector<std::uint32_t> starts_{0};
    // The ranks whose key differs from the word in length, ascending, each with where its key begins;
    // every other key of its own is as long as its word and begins halfway.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> unevenKeyStarts_;
};

}  // namespace velorin
