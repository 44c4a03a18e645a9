#pragma once

#include "store/ParallelTasks.h"
#include "store/TextArena.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace velorin {

// The words of a headword table by rank, each with its match key, in one buffer: a word's bytes,
// then its key's where the key differs from the word. Most headwords are their own key, so that
// a headword costs its bytes and eight bytes of bookkeeping.
class HeadwordTexts {
public:
    // No headwords.
    HeadwordTexts() = default;

    // The words of ranks 0 .. count - 1, rank r's being wordAt(r) with the key keyAt(r), laid out
    // on up to `threads` threads: every entry's length first, then each entry written to its
    // place. wordAt and keyAt are called twice per rank, from several threads at once.
    template <class WordAt, class KeyAt>
    static HeadwordTexts laidOut(std::uint32_t count, WordAt wordAt, KeyAt keyAt, unsigned threads) {
        HeadwordTexts texts;
        texts.starts_.resize(std::size_t{count} + 1);
        texts.keyStarts_.resize(count);
        forEachInChunks(count, threads, [&](std::size_t rank) {
            const std::string_view word = wordAt(rank);
            const std::string_view key = keyAt(rank);
            texts.starts_[rank + 1] = static_cast<std::uint32_t>(word.size() + (key == word ? 0 : key.size()));
        });
        runningEnds(texts.starts_);
        texts.bytes_ = std::make_unique_for_overwrite<char[]>(texts.starts_.back());
        forEachInChunks(count, threads, [&](std::size_t rank) { texts.write(rank, wordAt(rank), keyAt(rank)); });
        return texts;
    }

    std::uint32_t size() const { return static_cast<std::uint32_t>(keyStarts_.size()); }
    std::string_view word(std::uint32_t rank) const {
        const std::uint32_t start = starts_[rank];
        const std::uint32_t keyStart = keyStarts_[rank];
        return bytes(start, keyStart == start ? starts_[rank + 1] : keyStart);
    }
    std::string_view key(std::uint32_t rank) const { return bytes(keyStarts_[rank], starts_[rank + 1]); }

    // Appends the words of `count` ranks, the i-th being rankAt(i): word() in a loop that keeps
    // the buffers' places in registers, for the lists of thousands of words that one keystroke
    // gives.
    template <class RankAt>
    void appendWords(std::size_t count, RankAt rankAt, std::vector<std::string_view>& words) const {
        const char* text = bytes_.get();
        const std::uint32_t* starts = starts_.data();
        const std::uint32_t* keyStarts = keyStarts_.data();
        words.reserve(words.size() + count);
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint32_t rank = rankAt(i);
            const std::uint32_t start = starts[rank];
            const std::uint32_t keyStart = keyStarts[rank];
            const std::uint32_t end = keyStart == start ? starts[rank + 1] : keyStart;
            words.emplace_back(text + start, end - start);
        }
    }
    void appendWords(std::span<const std::uint32_t> ranks, std::vector<std::string_view>& words) const {
        appendWords(ranks.size(), [data = ranks.data()](std::size_t i) { return data[i]; }, words);
    }

private:
    std::string_view bytes(std::uint32_t begin, std::uint32_t end) const { return {bytes_.get() + begin, end - begin}; }
    void write(std::size_t rank, std::string_view word, std::string_view key);

    std::unique_ptr<char[]> bytes_;
    std::vector<std::uint32_t> starts_{0};  // rank r's word and key lie in [starts_[r], starts_[r + 1])
    std::vector<std::uint32_t> keyStarts_;  // where r's key begins: starts_[r] when it is the word
};

}  // namespace velorin
