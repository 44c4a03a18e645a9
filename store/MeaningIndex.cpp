/*
 * Builds and searches an in-memory index of a table's meanings. Builders collect rows, possibly in
 * several parts; build lays them out grouped by wordID and then enters each meaning under the hash
 * of its NFC form. Two numberings meet here: a row is its place in the table, a position its place
 * in the grouped layout, and positionOfRow leads from one to the other. meaningsOf reads a group
 * of neighbouring positions, while sampleFor goes through the hashes.
 */
#include "store/MeaningIndex.h"

#include "store/ParallelSort.h"
#include "store/ParallelTasks.h"
#include "store/UnicodeText.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace velorin {
namespace {

std::uint64_t hashOf(std::string_view normalized) { return std::hash<std::string_view>{}(normalized); }

// Expects `normalized` to be in NFC already; the candidate may be in any form. The bytewise
// comparison comes first to spare the normalization when the texts are identical.
bool equalAfterNfc(std::string_view candidate, std::string_view normalized) {
    return candidate == normalized || nfc(candidate) == normalized;
}

}  // namespace

void MeaningIndex::Builder::add(std::optional<WordId> wordId, std::optional<std::string_view> meaning,
                                std::optional<std::string_view> sampleStatement) {
    // The three vectors grow together, so one index names the same row in all of them.
    ids_.push_back(wordId);
    meanings_.push_back(meaning ? texts_.add(*meaning) : null);
    samples_.push_back(sampleStatement ? texts_.add(*sampleStatement) : null);
}

MeaningIndex MeaningIndex::Builder::build(std::vector<Builder>&& parts, unsigned threads) {
    // Row r of the table is row r - partStarts[p] of part p.
    std::vector<std::uint32_t> partStarts{0};
    for (const Builder& part : parts) partStarts.push_back(partStarts.back() + static_cast<std::uint32_t>(part.ids_.size()));
    const std::uint32_t rowCount = partStarts.back();
    const auto rowOf = [&](std::uint32_t row) {
        // The last part that starts at or before the row. With starts 0, 3, 3, 5, row 3 falls in
        // part 2 at 0, and the empty part 1 is passed over.
        const auto part = static_cast<std::size_t>(std::upper_bound(partStarts.begin(), partStarts.end(), row) -
                                                   partStarts.begin() - 1);
        return std::pair<const Builder&, std::uint32_t>(parts[part], row - partStarts[part]);
    };

    // The rows with a wordID by wordID then row, then the others in row order.
    std::vector<std::pair<WordId, std::uint32_t>> byId;
    std::vector<std::uint32_t> withoutId;
    for (std::uint32_t row = 0; row < rowCount; ++row) {
        const auto [part, at] = rowOf(row);
        if (const auto id = part.ids_[at])
            byId.emplace_back(*id, row);
        else
            withoutId.push_back(row);
    }
    // Pairs compare by wordID, then row, and no two are equal because each row occurs once, so the
    // order is fully determined.
    parallelSort(byId, threads, std::less<>());

    MeaningIndex index;
    std::vector<std::uint32_t> positionOfRow(rowCount);
    std::size_t textBytes = 0;
    for (const Builder& part : parts) textBytes += part.texts_.size();
    index.rows_.reserve(rowCount, textBytes);
    const auto place = [&](std::uint32_t row) {
        const auto [part, at] = rowOf(row);
        // Must be noted before the row is added, while the size is still the new row's position.
        positionOfRow[row] = index.rows_.size();
        index.rows_.add(part.text(part.meanings_[at]), part.text(part.samples_[at]));
    };
    for (std::size_t i = 0; i < byId.size(); ++i) {
        if (i == 0 || byId[i].first != byId[i - 1].first) {
            index.ids_.add(byId[i].first);
            index.groupStarts_.push_back(static_cast<std::uint32_t>(i));
        }
        place(byId[i].second);
    }
    // Closes the last group, so that group g always ends at groupStarts_[g + 1]; rows without a
    // wordID begin here, outside every group.
    index.groupStarts_.push_back(static_cast<std::uint32_t>(byId.size()));
    for (const std::uint32_t row : withoutId) place(row);
    index.rows_.shrinkToFit();
    index.ids_.shrinkToFit();
    index.groupStarts_.shrink_to_fit();

    // The hashes of the meanings after NFC, in chunks on the threads; then the first row of each
    // distinct meaning, taking the rows in table order.
    std::vector<std::uint64_t> hashes(rowCount);
    constexpr std::uint32_t chunk = 16384;
    // The task count is rounded up: 40000 rows make 3 tasks, the last covering rows 32768 to
    // 39999. Each task writes only its own elements of hashes, so no lock is needed.
    runInParallel((rowCount + chunk - 1) / chunk, threads, [&](std::size_t task) {
        const auto first = static_cast<std::uint32_t>(task * chunk);
        for (std::uint32_t row = first; row < std::min(rowCount, first + chunk); ++row)
            if (const auto meaning = index.rows_.row(positionOfRow[row]).meaning) hashes[row] = hashOf(nfc(*meaning));
    });
    index.firstByMeaning_ = FirstRowByText(rowCount);
    // Table order differs from position order: if row 0 has wordID 9 and row 1 has wordID 4, row 1
    // gets the lower position, yet row 0 must be entered first.
    for (std::uint32_t row = 0; row < rowCount; ++row) {
        const std::uint32_t position = positionOfRow[row];
        const auto meaning = index.rows_.row(position).meaning;
        if (!meaning) continue;
        // Different texts can share a hash, so the texts themselves decide. Only rows with a
        // meaning are entered, which makes dereferencing the candidate's meaning valid.
        index.firstByMeaning_.insert(hashes[row], position, [&](std::uint32_t candidate) {
            const std::string_view other = *index.rows_.row(candidate).meaning;
            return other == *meaning || equalAfterNfc(other, nfc(*meaning));
        });
    }
    return index;
}

std::vector<std::string_view> MeaningIndex::meaningsOf(WordId wordId) const {
    std::vector<std::string_view> meanings;
    const auto group = ids_.positionOf(wordId);
    if (!group) return meanings;
    meanings.reserve(groupStarts_[*group + 1] - groupStarts_[*group]);
    // A NULL meaning gives an empty text, so the result has one entry per row of the group. The
    // entries are views and must not outlive the index.
    for (std::uint32_t position = groupStarts_[*group]; position < groupStarts_[*group + 1]; ++position)
        meanings.push_back(rows_.row(position).meaning.value_or(""));
    return meanings;
}

std::optional<std::string_view> MeaningIndex::sampleFor(std::string_view meaning) const {
    // The hashes were taken from NFC forms, so the text sought needs the same form before hashing.
    const std::string normalized = nfc(meaning);
    const auto position = firstByMeaning_.find(hashOf(normalized), [&](std::uint32_t candidate) {
        return equalAfterNfc(*rows_.row(candidate).meaning, normalized);
    });
    if (!position) return std::nullopt;
    return rows_.row(*position).sample;
}

}  // namespace velorin
