#include "store/MeaningIndex.h"

#include "store/UnicodeText.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <numeric>
#include <utility>

namespace velorin {
namespace {

std::uint64_t hashOf(std::string_view normalized) {
    return std::hash<std::string_view>{}(normalized);
}

}  // namespace

void MeaningIndex::Builder::add(std::optional<std::int64_t> wordId, std::optional<std::string_view> meaning,
                                std::optional<std::string_view> sampleStatement) {
    ids_.push_back(wordId);
    meanings_.push_back(meaning ? texts_.add(*meaning) : null);
    samples_.push_back(sampleStatement ? texts_.add(*sampleStatement) : null);
}

MeaningIndex::Builder MeaningIndex::Builder::joined(std::vector<Builder>&& parts) {
    Builder whole = std::move(parts.front());
    for (auto part = std::next(parts.begin()); part != parts.end(); ++part) {
        const std::uint32_t shift = whole.texts_.append(part->texts_);
        const auto shifted = [&](TextRef ref) { return isNull(ref) ? ref : TextRef{ref.offset + shift, ref.length}; };
        std::transform(part->meanings_.begin(), part->meanings_.end(), std::back_inserter(whole.meanings_), shifted);
        std::transform(part->samples_.begin(), part->samples_.end(), std::back_inserter(whole.samples_), shifted);
        whole.ids_.insert(whole.ids_.end(), part->ids_.begin(), part->ids_.end());
    }
    return whole;
}

MeaningIndex MeaningIndex::Builder::build() && {
    MeaningIndex index;
    index.texts_ = std::move(texts_);
    index.texts_.shrinkToFit();
    index.meanings_ = std::move(meanings_);
    index.samples_ = std::move(samples_);
    // Vectors grown row by row hold up to twice their rows; the index keeps only what it uses.
    index.meanings_.shrink_to_fit();
    index.samples_.shrink_to_fit();

    std::vector<std::pair<std::int64_t, std::uint32_t>> byId;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> byHash;
    byId.reserve(ids_.size());
    byHash.reserve(ids_.size());
    for (std::uint32_t row = 0; row < ids_.size(); ++row) {
        if (ids_[row]) byId.emplace_back(*ids_[row], row);
        const TextRef meaning = index.meanings_[row];
        if (!isNull(meaning)) byHash.emplace_back(hashOf(nfc(index.text(meaning))), row);
    }
    std::sort(byId.begin(), byId.end());
    std::sort(byHash.begin(), byHash.end());
    index.sortedIds_.reserve(byId.size());
    index.rowsById_.reserve(byId.size());
    index.sortedHashes_.reserve(byHash.size());
    index.rowsByHash_.reserve(byHash.size());
    for (const auto& [id, row] : byId) {
        index.sortedIds_.push_back(id);
        index.rowsById_.push_back(row);
    }
    for (const auto& [hash, row] : byHash) {
        index.sortedHashes_.push_back(hash);
        index.rowsByHash_.push_back(row);
    }
    return index;
}

std::vector<std::string_view> MeaningIndex::meaningsOf(std::int64_t wordId) const {
    const auto [first, last] = std::equal_range(sortedIds_.begin(), sortedIds_.end(), wordId);
    std::vector<std::string_view> meanings;
    meanings.reserve(static_cast<std::size_t>(last - first));
    for (auto it = first; it != last; ++it)
        meanings.push_back(text(meanings_[rowsById_[static_cast<std::size_t>(it - sortedIds_.begin())]]));
    return meanings;
}

std::optional<std::string_view> MeaningIndex::sampleFor(std::string_view meaning) const {
    const std::string normalized = nfc(meaning);
    const auto [first, last] = std::equal_range(sortedHashes_.begin(), sortedHashes_.end(), hashOf(normalized));
    for (auto it = first; it != last; ++it) {
        const std::uint32_t row = rowsByHash_[static_cast<std::size_t>(it - sortedHashes_.begin())];
        const std::string_view candidate = text(meanings_[row]);
        if (candidate == normalized || nfc(candidate) == normalized) {
            if (isNull(samples_[row])) return std::nullopt;
            return text(samples_[row]);
        }
    }
    return std::nullopt;
}

}  // namespace velorin
