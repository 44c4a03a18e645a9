#include "store/HeadwordIndex.h"

#include "store/HeadwordOrder.h"
#include "store/LikePattern.h"
#include "store/TextSort.h"
#include "store/UnicodeText.h"

#include <algorithm>
#include <iterator>

namespace velorin {

void HeadwordIndex::Builder::add(std::string_view word, std::optional<std::int64_t> wordId) {
    words_.push_back(texts_.add(word));
    ids_.push_back(wordId);
}

HeadwordIndex::Builder HeadwordIndex::Builder::joined(std::vector<Builder>&& parts) {
    Builder whole = std::move(parts.front());
    for (auto part = std::next(parts.begin()); part != parts.end(); ++part) {
        const std::uint32_t shift = whole.texts_.append(part->texts_);
        for (const TextRef ref : part->words_) whole.words_.push_back({ref.offset + shift, ref.length});
        whole.ids_.insert(whole.ids_.end(), part->ids_.begin(), part->ids_.end());
    }
    return whole;
}

HeadwordIndex HeadwordIndex::Builder::build(Alphabet alphabet) && {
    std::vector<std::string_view> words;
    words.reserve(words_.size());
    for (const TextRef ref : words_) words.push_back(texts_.view(ref));
    const std::vector<std::uint32_t> order = HeadwordOrder(alphabet).sortedPositions(words);

    // The texts are laid out anew in the alphabet's order, so that a scan of every headword
    // reads memory front to back.
    HeadwordIndex index;
    index.headwords_.reserve(order.size());
    for (const std::uint32_t row : order) {
        const std::string_view word = words[row];
        const TextRef wordRef = index.texts_.add(word);
        // Most headwords are their own match key; only the others need a copy.
        const std::string key = matchKey(word);
        const TextRef keyRef = key == word ? wordRef : index.texts_.add(key);
        const std::optional<std::int64_t> id = ids_[row];
        index.headwords_.push_back(Headword{wordRef, keyRef, row, id.has_value(), id.value_or(0)});
    }
    index.texts_.shrinkToFit();

    index.byKey_ = sortedByText(
        static_cast<std::uint32_t>(index.headwords_.size()), [&](std::uint32_t rank) { return index.key(rank); },
        [&](std::uint32_t a, std::uint32_t b) { return index.headwords_[a].row < index.headwords_[b].row; });
    return index;
}

std::pair<std::vector<std::uint32_t>::const_iterator, std::vector<std::uint32_t>::const_iterator>
HeadwordIndex::keysBeginningWith(std::string_view prefix) const {
    const auto first = std::partition_point(byKey_.begin(), byKey_.end(),
                                            [&](std::uint32_t rank) { return key(rank) < prefix; });
    const auto last = std::partition_point(first, byKey_.end(),
                                           [&](std::uint32_t rank) { return key(rank).starts_with(prefix); });
    return {first, last};
}

std::vector<std::string_view> HeadwordIndex::find(std::string_view patternText) const {
    const LikePattern pattern(patternText);
    std::vector<std::string_view> words;
    if (pattern.matchesEveryText()) {
        words.reserve(headwords_.size());
        for (std::uint32_t rank = 0; rank < headwords_.size(); ++rank) words.push_back(word(rank));
        return words;
    }

    std::vector<std::uint32_t> ranks;
    if (pattern.keyPrefix().empty()) {
        for (std::uint32_t rank = 0; rank < headwords_.size(); ++rank)
            if (pattern.matchesKey(key(rank))) ranks.push_back(rank);
    } else {
        const auto [first, last] = keysBeginningWith(pattern.keyPrefix());
        for (auto it = first; it != last; ++it)
            if (pattern.matchesKey(key(*it))) ranks.push_back(*it);
        std::sort(ranks.begin(), ranks.end());
    }
    words.reserve(ranks.size());
    for (const std::uint32_t rank : ranks) words.push_back(word(rank));
    return words;
}

std::optional<std::int64_t> HeadwordIndex::idOf(std::string_view headword) const {
    // Equal texts have equal match keys, and the rows with one key are in row order: the answer
    // is the first of them whose text is the same as the headword after NFC.
    const std::string key = matchKey(headword);
    const std::string normalized = nfc(headword);
    const auto [first, last] = keysBeginningWith(key);
    for (auto it = first; it != last && this->key(*it) == key; ++it) {
        const Headword& candidate = headwords_[*it];
        const std::string_view text = texts_.view(candidate.word);
        if (text == normalized || nfc(text) == normalized)
            return candidate.hasId ? std::optional<std::int64_t>(candidate.id) : std::nullopt;
    }
    return std::nullopt;
}

}  // namespace velorin
