#include "store/HeadwordTexts.h"

namespace velorin {

void HeadwordTexts::reserve(std::size_t headwords) {
    starts_.reserve(headwords + 1);
    keyStarts_.reserve(headwords);
}

void HeadwordTexts::add(std::string_view word, std::string_view key) {
    const TextRef wordRef = arena_.add(word);
    // A word is never empty when its key differs from it, so a key start after the word's start
    // tells that the key has bytes of its own.
    keyStarts_.push_back(key == word ? wordRef.offset : arena_.add(key).offset);
    starts_.push_back(static_cast<std::uint32_t>(arena_.size()));
}

void HeadwordTexts::shrinkToFit() {
    arena_.shrinkToFit();
    starts_.shrink_to_fit();
    keyStarts_.shrink_to_fit();
}

}  // namespace velorin
