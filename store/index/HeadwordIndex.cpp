#include "store/index/HeadwordIndex.h"

#include "store/index/CollatedPositions.h"
#include "store/index/TextSort.h"
#include "store/text/HeadwordOrder.h"
#include "store/text/KeyCharacters.h"
#include "store/text/UnicodeText.h"
#include "store/threads/ItemRuns.h"
#include "store/threads/UnfilledArray.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <limits>
#include <span>

namespace velorin {
namespace {

// How far ahead of its reading a rank's memory is fetched, where ranks are read in ascending order
// through the rank order, each a random read.
constexpr std::size_t ranksAhead = 16;

// A bit by rank, set where the word holds the marker; empty when none does.
ViewedArray<std::uint64_t> markedRanks(const HeadwordTexts& texts) {
    std::vector<std::uint64_t> bits((texts.size() + 63) / 64);
    bool any = false;
    for (std::uint32_t rank = 0; rank < texts.size(); ++rank) {
        if (texts.word(rank).find(headwordMarker) == std::string_view::npos) continue;
        bits[rank / 64] |= std::uint64_t{1} << (rank % 64);
        any = true;
    }
    if (!any) bits = {};
    return ViewedArray<std::uint64_t>::owning(std::move(bits));
}

}  // namespace

void HeadwordIndex::Builder::reserve(std::size_t rows, std::size_t textBytes) {
    texts_.reserve(textBytes);
    words_.reserve(rows);
    keys_.reserve(rows);
    ids_.reserve(rows);
}

void HeadwordIndex::Builder::add(std::string_view word, std::optional<WordId> wordId) {
    const TextRef wordRef = texts_.add(word);
    const std::string key = matchKey(word, rule_);
    words_.push_back(wordRef);
    keys_.push_back(key == word ? wordRef : texts_.add(key));
    ids_.push_back(wordId);
}

HeadwordIndex HeadwordIndex::Builder::build(std::vector<Builder> parts, Alphabet alphabet, const Executor& executor) {
    // The parts' rows one after the other, gathered at once, each page of the lists first written
    // by the thread gathering it.
    std::vector<std::size_t> partStarts{0};
    for (const Builder& part : parts) partStarts.push_back(partStarts.back() + part.words_.size());
    UnfilledArray<std::string_view> words(partStarts.back());
    UnfilledArray<std::string_view> keys(partStarts.back());
    UnfilledArray<std::optional<WordId>> ids(partStarts.back());
    executor.run(parts.size(), [&](std::size_t p) {
        const Builder& part = parts[p];
        for (std::size_t at = 0; at < part.words_.size(); ++at) {
            words[partStarts[p] + at] = part.texts_.view(part.words_[at]);
            keys[partStarts[p] + at] = part.texts_.view(part.keys_[at]);
            ids[partStarts[p] + at] = part.ids_[at];
        }
    });
    const std::vector<std::uint32_t> rowOfRank = collatedPositions(words, HeadwordOrder(alphabet), executor);

    // The texts laid out anew in the alphabet's order, so that a scan of every headword reads
    // memory front to back.
    const auto rankCount = static_cast<std::uint32_t>(rowOfRank.size());
    HeadwordIndex index;
    if (!parts.empty()) index.rule_ = parts.front().rule_;
    // The reads through the rank order are random, each a cache miss: as a rank's key is read,
    // which the layout does once a pass, ranks ascending, the memory of ranks further on is
    // fetched, the rows' views twice as far ahead as the texts they point to, so that many
    // misses are under way at once. (Written out here: as a lambda of its own it was slower.)
    index.texts_ = HeadwordTexts::laidOut(
        rankCount, [&](std::size_t rank) { return words[rowOfRank[rank]]; },
        [&](std::size_t rank) {
            if (rank + 2 * ranksAhead < rankCount) {
                __builtin_prefetch(&words[rowOfRank[rank + 2 * ranksAhead]]);
                __builtin_prefetch(&keys[rowOfRank[rank + 2 * ranksAhead]]);
            }
            if (rank + ranksAhead < rankCount) __builtin_prefetch(words[rowOfRank[rank + ranksAhead]].data());
            return keys[rowOfRank[rank]];
        },
        executor);
    index.byKey_ = ViewedArray<std::uint32_t>::owning(sortedByText(
        rankCount, [&](std::uint32_t rank) { return index.texts_.key(rank); },
        [&](std::uint32_t a, std::uint32_t b) { return rowOfRank[a] < rowOfRank[b]; }, executor));

    // The two prefix lists, the wordIDs by rank and the marked headwords, each on a thread of its
    // own; beside them the gathered views and the parts, whose texts are laid out anew by now, are
    // freed, each part by a task of its own: at a million headwords one thread freeing them all
    // takes longer than any of the others.
    constexpr std::size_t ownTasks = 6;
    executor.run(ownTasks + parts.size(), [&](std::size_t task) {
        if (task < 2) {
            (task == 0 ? index.twoCharacters_ : index.threeCharacters_) =
                KeyPrefixLists(task + 2, index.texts_, index.byKey_.span());
        } else if (task == 2) {
            // A random read each, fetched ahead as the texts' are.
            index.ids_ = CompactWordIds(
                rankCount,
                [&](std::uint32_t rank) {
                    if (rank + ranksAhead < rankCount) __builtin_prefetch(&ids[rowOfRank[rank + ranksAhead]]);
                    return ids[rowOfRank[rank]];
                },
                executor);
        } else if (task == 3) {
            index.marked_ = markedRanks(index.texts_);
        } else if (task == 4) {
            words = {};
        } else if (task == 5) {
            keys = {};
        } else {
            // Moved out, the part's memory goes with the moved-to builder, here and now.
            const Builder freed = std::move(parts[task - ownTasks]);
        }
    });
    return index;
}

HeadwordIndex HeadwordIndex::underRule(MatchRule rule, Alphabet alphabet, const Executor& executor) const {
    // Rows given in rank order keep it: the alphabet's order keeps the order of words that
    // collate equal.
    const ItemRuns runs(texts_.size(), executor.threads());
    std::vector<Builder> parts(runs.count(), Builder(rule));
    executor.run(runs.count(), [&](std::size_t part) {
        for (auto rank = static_cast<std::uint32_t>(runs.first(part)); rank < runs.end(part); ++rank)
            parts[part].add(texts_.word(rank), ids_.at(rank));
    });
    return Builder::build(std::move(parts), alphabet, executor);
}

void HeadwordIndex::addSections(SectionsOut& out) const {
    out.addNumbers({static_cast<std::uint64_t>(rule_)});
    texts_.addSections(out);
    ids_.addSections(out);
    out.add(byKey_);
    twoCharacters_.addSections(out);
    threeCharacters_.addSections(out);
    out.add(marked_);
}

HeadwordIndex HeadwordIndex::fromSections(SectionsIn& in, MatchRule rule, const Executor& executor) {
    HeadwordIndex index;
    require(in.nextNumbers(1)[0] == static_cast<std::uint64_t>(rule));
    index.rule_ = rule;
    SectionsIn texts = in.take(HeadwordTexts::sectionCount);
    SectionsIn ids = in.take(CompactWordIds::sectionCount);
    index.byKey_ = in.next<std::uint32_t>();
    SectionsIn twoCharacters = in.take(KeyPrefixLists::sectionCount);
    SectionsIn threeCharacters = in.take(KeyPrefixLists::sectionCount);
    index.marked_ = in.next<std::uint64_t>();
    // The ranks are as many as the key order has, which the texts must have too. Each structure
    // reads only its own arrays: they are checked at once, each on the executor's threads, as
    // one after the other every check would wait for the threads of the one before.
    const auto ranks = static_cast<std::uint32_t>(index.byKey_.size());
    require(index.byKey_.size() <= std::numeric_limits<std::uint32_t>::max());
    executor.run(4, [&](std::size_t task) {
        if (task == 0) {
            index.texts_ = HeadwordTexts::fromSections(texts, executor);
        } else if (task == 1) {
            requireEach(ranks, executor, [&](std::size_t position) { return index.byKey_[position] < ranks; });
        } else {
            KeyPrefixLists& lists = task == 2 ? index.twoCharacters_ : index.threeCharacters_;
            lists = KeyPrefixLists::fromSections(task == 2 ? twoCharacters : threeCharacters, lists.characters(), ranks,
                                                 executor);
        }
    });
    require(index.texts_.size() == ranks);
    index.ids_ = CompactWordIds::fromSections(ids, ranks);
    require(index.marked_.empty() || index.marked_.size() == (std::size_t{ranks} + 63) / 64);
    return index;
}

const KeyPrefixLists* HeadwordIndex::listsFor(std::string_view prefix) const {
    for (const KeyPrefixLists* lists : {&threeCharacters_, &twoCharacters_})
        if (keyPrefixBytes(prefix, lists->characters()) != std::string_view::npos) return lists;
    return nullptr;
}

KeyPrefixLists::Group HeadwordIndex::groupOf(const KeyPrefixLists& lists, std::string_view prefix) const {
    return lists.find(prefix.substr(0, keyPrefixBytes(prefix, lists.characters())));
}

HeadwordIndex::KeyOrderRange HeadwordIndex::keysNotBelow(std::string_view prefix) const {
    // The prefix lists tell where the keys with the prefix's first characters lie, so that the
    // binary search runs over those few hundred instead of every key.
    auto first = byKey_.begin();
    auto last = byKey_.end();
    if (const KeyPrefixLists* lists = listsFor(prefix)) {
        const KeyPrefixLists::Group group = groupOf(*lists, prefix);
        first += group.keyOrderBegin;
        last = first + static_cast<std::ptrdiff_t>(group.size());
    }
    first = std::partition_point(first, last, [&](std::uint32_t rank) { return texts_.key(rank) < prefix; });
    return {static_cast<std::uint32_t>(first - byKey_.begin()), static_cast<std::uint32_t>(last - byKey_.begin())};
}

HeadwordIndex::KeyOrderRange HeadwordIndex::keysBeginningWith(std::string_view prefix) const {
    const auto [first, end] = keysNotBelow(prefix);
    const auto last = std::partition_point(byKey_.begin() + first, byKey_.begin() + end,
                                           [&](std::uint32_t rank) { return texts_.key(rank).starts_with(prefix); });
    return {first, static_cast<std::uint32_t>(last - byKey_.begin())};
}

template <class Use>
auto HeadwordIndex::withListed(Marked marked, Use use) const {
    if (marked == Marked::Listed || marked_.empty()) return use([](std::uint32_t) { return true; });
    return use([bits = marked_.data()](std::uint32_t rank) { return (bits[rank / 64] >> (rank % 64) & 1) == 0; });
}

std::vector<std::string_view> HeadwordIndex::find(std::string_view pattern, Marked marked) const {
    return withListed(marked, [&](auto listed) {
        const std::optional<KeyPrefixLists::Group> group = wholeGroupFor(pattern);
        if (!group) return find(LikePattern(pattern, rule_), listed);
        // The group's ranks are ascending already, and the pattern matches every one of them.
        std::vector<std::string_view> words;
        group->withRanks([&](auto rankAt) { texts_.appendWords(group->size(), rankAt, listed, words); });
        return words;
    });
}

std::optional<KeyPrefixLists::Group> HeadwordIndex::wholeGroupFor(std::string_view pattern) const {
    // Literal characters and then only "%" signs: what a find text of two or more characters makes.
    const std::size_t literalEnd = pattern.find_last_not_of('%') + 1;  // 0 when there is no literal
    if (literalEnd == 0 || literalEnd == pattern.size()) return std::nullopt;
    const std::string_view literal = pattern.substr(0, literalEnd);
    if (literal.find_first_of("%_") != std::string_view::npos) return std::nullopt;
    // "%" is a character of its own that NFC and folding leave alone, so that the literal's key
    // is the one the whole pattern's key begins with.
    const std::string key = matchKey(literal, rule_);
    const KeyPrefixLists* lists = listsFor(key);
    if (lists == nullptr || keyPrefixBytes(key, lists->characters()) != key.size()) return std::nullopt;
    return lists->find(key);
}

template <class Listed>
std::vector<std::string_view> HeadwordIndex::find(const LikePattern& pattern, Listed listed) const {
    std::vector<std::string_view> words;
    if (pattern.matchesEveryText()) {
        texts_.appendWords(
            texts_.size(), [](std::size_t i) { return static_cast<std::uint32_t>(i); }, listed, words);
        return words;
    }

    const std::string_view prefix = pattern.keyPrefix();
    const KeyPrefixLists* lists = pattern.isExact() ? nullptr : listsFor(prefix);
    if (lists != nullptr) {
        // The group's ranks are ascending already.
        const KeyPrefixLists::Group group = groupOf(*lists, prefix);
        group.withRanks([&](auto rankAt) {
            for (std::size_t i = 0; i < group.size(); ++i) {
                const std::uint32_t rank = rankAt(i);
                if (listed(rank) && pattern.matchesKey(texts_.key(rank))) words.push_back(texts_.word(rank));
            }
        });
        return words;
    }

    std::vector<std::uint32_t> ranks;
    if (prefix.empty() && !pattern.isExact()) {
        for (std::uint32_t rank = 0; rank < texts_.size(); ++rank)
            if (pattern.matchesKey(texts_.key(rank))) ranks.push_back(rank);
        texts_.appendWords(ranks, listed, words);
        return words;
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
    texts_.appendWords(ranks, listed, words);
    return words;
}

std::uint64_t HeadwordIndex::nextSerial() {
    static std::atomic<std::uint64_t> made{0};
    return ++made;
}

std::optional<WordId> HeadwordIndex::idOf(std::string_view headword, std::size_t occurrence) const {
    // A lookup asks for the selected headword's wordID for its meanings and again for the
    // selected meaning's sample: the last answer on each thread is kept for the next question.
    struct Answer {
        std::uint64_t index = 0;
        std::string headword;
        std::size_t occurrence = 0;
        std::optional<WordId> id;
    };
    thread_local Answer last;
    if (last.index == serial_ && last.occurrence == occurrence && last.headword == headword) return last.id;
    // Most headwords are their own key, which spares making the key: a row whose word has the
    // headword's bytes under the key of those bytes shows that the headword's key is its text.
    const RowsOfKey own = idAmong(headword, headword, occurrence);
    const std::optional<WordId> id =
        own.haveTheBytes ? own.id : idAmong(matchKey(headword, rule_), headword, occurrence).id;
    last.index = serial_;
    last.headword.assign(headword);
    last.occurrence = occurrence;
    last.id = id;
    return id;
}

HeadwordIndex::RowsOfKey HeadwordIndex::idAmong(std::string_view key, std::string_view headword,
                                                std::size_t occurrence) const {
    // The rows with one key are few, held in row order. The rows with the headword's bytes are
    // counted as they come, as the word list lists them in row order too; only when none has them
    // are those equal to it after NFC gathered.
    std::size_t sameBytes = 0;
    std::optional<std::string> normalized;
    std::vector<std::uint32_t> sameAfterNfc;
    const auto [first, end] = keysNotBelow(key);
    for (std::uint32_t position = first; position < end; ++position) {
        const std::uint32_t rank = byKey_[position];
        if (texts_.key(rank) != key) break;
        const std::string_view text = texts_.word(rank);
        if (text == headword) {
            if (sameBytes++ == occurrence) return {true, ids_.at(rank)};
        } else if (sameBytes == 0) {
            if (!normalized) normalized = nfc(headword);
            if (text == *normalized || nfc(text) == *normalized) sameAfterNfc.push_back(rank);
        }
    }
    // A text given with other bytes than any row's is the same word typed otherwise.
    if (sameBytes > 0) return {true, std::nullopt};
    if (occurrence >= sameAfterNfc.size()) return {};
    // Texts that differ in their bytes are listed in the order of the ranks.
    std::sort(sameAfterNfc.begin(), sameAfterNfc.end());
    return {false, ids_.at(sameAfterNfc[occurrence])};
}

}  // namespace velorin
