#pragma once

#include "store/TextArena.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace velorin {

// The words of a headword table by rank, each with its match key, in one buffer: a word's bytes,
// then its key's where the key differs from the word. Most headwords are their own key, so that
// a headword costs its bytes and eight bytes of bookkeeping.
class HeadwordTexts {
public:
    void reserve(std::size_t headwords);
    // Appends the next rank's word and key.
    void add(std::string_view word, std::string_view key);
    void shrinkToFit();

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
        const char* text = arena_.data();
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
    std::string_view bytes(std::uint32_t begin, std::uint32_t end) const { return arena_.view({begin, end - begin}); }

    TextArena arena_;
    std::vector<std::uint32_t> starts_{0};  // rank r's word and key lie in [starts_[r], starts_[r + 1])
    std::vector<std::uint32_t> keyStarts_;  // where r's key begins: starts_[r] when it is the word
};

}  // namespace velorin
