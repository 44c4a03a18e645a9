#include "store/HeadwordIndex.h"

#include "store/HeadwordOrder.h"
#include "store/KeyCharacters.h"
#include "store/LikePattern.h"
#include "store/ParallelTasks.h"
#include "store/TextSort.h"
#include "store/UnicodeText.h"

#include <algorithm>
#include <iterator>

namespace velorin {

void HeadwordIndex::Builder::add(std::string_view word, std::optional<WordId> wordId) {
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

HeadwordIndex HeadwordIndex::Builder::build(Alphabet alphabet, unsigned threads) && {
    std::vector<std::string_view> words;
    words.reserve(words_.size());
    for (const TextRef ref : words_) words.push_back(texts_.view(ref));
    const std::vector<std::uint32_t> rowOfRank = HeadwordOrder(alphabet).sortedPositions(words, threads);

    // The match keys are made at once; the texts are then laid out anew in the alphabet's order,
    // so that a scan of every headword reads memory front to back.
    std::vector<std::string> keys(words.size());
    forEachInChunks(words.size(), threads, [&](std::size_t row) { keys[row] = matchKey(words[row]); });
    HeadwordTexts texts;
    texts.reserve(rowOfRank.size());
    for (const std::uint32_t row : rowOfRank) texts.add(words[row], keys[row]);
    texts.shrinkToFit();
    keys = {};

    std::vector<std::uint32_t> byKey = sortedByText(
        texts.size(), [&](std::uint32_t rank) { return texts.key(rank); },
        [&](std::uint32_t a, std::uint32_t b) { return rowOfRank[a] < rowOfRank[b]; }, threads);
    HeadwordIndex index(std::move(texts), std::move(byKey));
    index.ids_.reserve(rowOfRank.size());
    index.hasId_.reserve(rowOfRank.size());
    for (const std::uint32_t row : rowOfRank) {
        index.ids_.push_back(ids_[row].value_or(0));
        index.hasId_.push_back(ids_[row].has_value());
    }
    return index;
}

HeadwordIndex::HeadwordIndex(HeadwordTexts texts, std::vector<std::uint32_t> byKey)
    : texts_(std::move(texts)),
      byKey_(std::move(byKey)),
      twoCharacters_(2, texts_, byKey_),
      threeCharacters_(3, texts_, byKey_) {}

const KeyPrefixLists* HeadwordIndex::listsFor(std::string_view prefix) const {
    for (const KeyPrefixLists* lists : {&threeCharacters_, &twoCharacters_})
        if (keyPrefixBytes(prefix, lists->characters()) != std::string_view::npos) return lists;
    return nullptr;
}

KeyPrefixLists::Group HeadwordIndex::groupOf(const KeyPrefixLists& lists, std::string_view prefix) const {
    return lists.find(prefix.substr(0, keyPrefixBytes(prefix, lists.characters())));
}

HeadwordIndex::KeyOrderRange HeadwordIndex::keysBeginningWith(std::string_view prefix) const {
    // The prefix lists tell where the keys with the prefix's first characters lie, so that the
    // binary search runs over those few hundred instead of every key.
    auto first = byKey_.begin();
    auto last = byKey_.end();
    if (const KeyPrefixLists* lists = listsFor(prefix)) {
        const KeyPrefixLists::Group group = groupOf(*lists, prefix);
        first += group.keyOrderBegin;
        last = first + static_cast<std::ptrdiff_t>(group.ranks.size());
    }
    const auto key = [&](std::uint32_t rank) { return texts_.key(rank); };
    first = std::partition_point(first, last, [&](std::uint32_t rank) { return key(rank) < prefix; });
    last = std::partition_point(first, last, [&](std::uint32_t rank) { return key(rank).starts_with(prefix); });
    return {static_cast<std::uint32_t>(first - byKey_.begin()), static_cast<std::uint32_t>(last - byKey_.begin())};
}

std::vector<std::string_view> HeadwordIndex::wordsOf(const std::vector<std::uint32_t>& ranks) const {
    std::vector<std::string_view> words;
    texts_.appendWords(ranks, words);
    return words;
}

std::vector<std::string_view> HeadwordIndex::find(std::string_view patternText) const {
    const LikePattern pattern(patternText);
    std::vector<std::string_view> words;
    if (pattern.matchesEveryText()) {
        texts_.appendWords(texts_.size(), [](std::size_t i) { return static_cast<std::uint32_t>(i); }, words);
        return words;
    }

    const std::string_view prefix = pattern.keyPrefix();
    const KeyPrefixLists* lists = pattern.isExact() ? nullptr : listsFor(prefix);
    if (lists != nullptr) {
        // The group's ranks are ascending already; a pattern that is just the group's prefix
        // matches every one of them.
        const KeyPrefixLists::Group group = groupOf(*lists, prefix);
        if (pattern.isPrefixSearch() && prefix.size() == keyPrefixBytes(prefix, lists->characters())) {
            texts_.appendWords(group.ranks, words);
            return words;
        }
        for (const std::uint32_t rank : group.ranks)
            if (pattern.matchesKey(texts_.key(rank))) words.push_back(texts_.word(rank));
        return words;
    }

    std::vector<std::uint32_t> ranks;
    if (prefix.empty() && !pattern.isExact()) {
        for (std::uint32_t rank = 0; rank < texts_.size(); ++rank)
            if (pattern.matchesKey(texts_.key(rank))) ranks.push_back(rank);
        return wordsOf(ranks);
    }
    const auto [first, last] = keysBeginningWith(prefix);
    for (std::uint32_t position = first; position < last; ++position) {
        const std::uint32_t rank = byKey_[position];
        const std::string_view key = texts_.key(rank);
        // The keys equal to an exact pattern come first among those beginning with it.
        if (pattern.isExact() && key.size() != prefix.size()) break;
        if (pattern.matchesKey(key)) ranks.push_back(rank);
    }
    std::sort(ranks.begin(), ranks.end());
    return wordsOf(ranks);
}

std::optional<WordId> HeadwordIndex::idOf(std::string_view headword) const {
    // Equal texts have equal match keys, and the rows with one key are in row order: the answer
    // is the first of them whose text is the same as the headword after NFC.
    const std::string key = matchKey(headword);
    const std::string normalized = nfc(headword);
    const auto [first, last] = keysBeginningWith(key);
    for (std::uint32_t position = first; position < last; ++position) {
        const std::uint32_t rank = byKey_[position];
        if (texts_.key(rank) != key) break;
        const std::string_view text = texts_.word(rank);
        if (text == normalized || nfc(text) == normalized)
            return hasId_[rank] ? std::optional<WordId>(ids_[rank]) : std::nullopt;
    }
    return std::nullopt;
}

}  // namespace velorin
