#include "store/index/MeaningIndex.h"

#include "store/text/UnicodeText.h"
#include "store/threads/ParallelSort.h"
#include "store/threads/ParallelTasks.h"
#include "store/threads/UnfilledArray.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <span>
#include <utility>

namespace velorin {
namespace {

std::uint64_t hashOf(std::string_view normalized) { return std::hash<std::string_view>{}(normalized); }

bool equalAfterNfc(std::string_view candidate, std::string_view normalized) {
    return candidate == normalized || nfc(candidate) == normalized;
}

}  // namespace

void MeaningIndex::Builder::reserve(std::size_t rows, std::size_t textBytes) {
    texts_.reserve(textBytes);
    ids_.reserve(rows);
    meanings_.reserve(rows);
    samples_.reserve(rows);
    meaningHashes_.reserve(rows);
}

void MeaningIndex::Builder::add(std::optional<WordId> wordId, std::optional<std::string_view> meaning,
                                std::optional<std::string_view> sampleStatement, bool meaningIsNfc) {
    ids_.push_back(wordId ? wordId->value() : std::numeric_limits<double>::quiet_NaN());
    if (wordId) ++rowsWithId_;
    meanings_.push_back(meaning ? texts_.add(*meaning) : null);
    samples_.push_back(sampleStatement ? texts_.add(*sampleStatement) : null);
    meaningHashes_.push_back(meaning ? hashOf(meaningIsNfc ? *meaning : nfc(*meaning, nfcStorage_)) : 0);
}

MeaningIndex MeaningIndex::Builder::build(std::vector<Builder> parts, unsigned threads) {
    // Row r of the table is row r - partStarts[p] of part p; the rows with a wordID of part p come
    // at withIdStarts[p] among all rows with one.
    std::vector<std::uint32_t> partStarts{0};
    std::vector<std::uint32_t> withIdStarts{0};
    for (const Builder& part : parts) {
        partStarts.push_back(partStarts.back() + static_cast<std::uint32_t>(part.ids_.size()));
        withIdStarts.push_back(withIdStarts.back() + part.rowsWithId_);
    }
    const std::uint32_t rowCount = partStarts.back();
    const auto rowOf = [&](std::uint32_t row) {
        const auto part = static_cast<std::size_t>(std::upper_bound(partStarts.begin(), partStarts.end(), row) -
                                                   partStarts.begin() - 1);
        return std::pair<const Builder&, std::uint32_t>(parts[part], row - partStarts[part]);
    };

    // The rows with a wordID by wordID then row, then the others in row order; the parts gathered
    // at once.
    UnfilledArray<std::pair<WordId, std::uint32_t>> byId(withIdStarts.back());
    UnfilledArray<std::uint32_t> withoutId(rowCount - withIdStarts.back());
    runInParallel(parts.size(), threads, [&](std::size_t p) {
        std::uint32_t withId = withIdStarts[p];
        std::uint32_t without = partStarts[p] - withIdStarts[p];
        for (std::uint32_t at = 0; at < parts[p].ids_.size(); ++at) {
            if (const auto id = WordId::ofNumber(parts[p].ids_[at]))
                byId[withId++] = {*id, partStarts[p] + at};
            else
                withoutId[without++] = partStarts[p] + at;
        }
    });
    parallelSort(std::span(byId), threads, std::less<>());

    // Position i of the grouped rows holds byId[i]'s row, and the rows without a wordID follow.
    // Read through these rather than copied into one list: the copy, a pass over every row, was
    // as long as the layout's share of a thread.
    const auto groupedRows = static_cast<std::uint32_t>(byId.size());
    const auto rowAtPosition = [&](std::size_t position) {
        return position < groupedRows ? byId[position].second : withoutId[position - groupedRows];
    };
    const auto startsGroup = [&](std::size_t position) {
        return position < groupedRows && (position == 0 || byId[position].first != byId[position - 1].first);
    };

    // The rows laid out in that order; the groups and the rows are then known by their places.
    // Beside the layout one thread walks the groups for their wordIDs and where every eighth one
    // begins, which the layout does not need.
    MeaningIndex index;
    std::vector<std::uint32_t> sampledGroupStarts;  // positions
    UnfilledArray<std::uint32_t> places;
    runInParallel(2, threads, [&](std::size_t task) {
        if (task == 0) {
            for (std::uint32_t position = 0; position < groupedRows; ++position) {
                if (!startsGroup(position)) continue;
                if (index.ids_.size() % groupsPerSample == 0) sampledGroupStarts.push_back(position);
                index.ids_.add(byId[position].first);
            }
            index.ids_.shrinkToFit();
            return;
        }
        index.rows_ = MeaningRows::laidOut(
            rowCount,
            [&](std::size_t position) {
                const auto [part, at] = rowOf(rowAtPosition(position));
                return MeaningRows::Row{part.text(part.meanings_[at]), part.text(part.samples_[at]),
                                        startsGroup(position)};
            },
            places, threads);
    });
    for (const std::uint32_t position : sampledGroupStarts) index.sampledGroupStarts_.push_back(places[position]);
    index.groupedEnd_ = places[groupedRows];
    UnfilledArray<std::uint32_t> placeOfRow(rowCount);  // every row has a place
    forEachInChunks(rowCount, threads,
                    [&](std::size_t position) { placeOfRow[rowAtPosition(position)] = places[position]; });
    places = {};
    byId = {};
    withoutId = {};

    // The first row of each distinct meaning, held by its place. The parts are no longer needed
    // once their rows are gathered: freed beside the table's filling, each part by a task of its
    // own, as at millions of rows one thread freeing them all takes longer than the filling.
    FirstRowByText::HashedRows hashedRows(
        parts.size(), rowCount,
        [&](std::size_t p, auto&& visit) {
            const Builder& part = parts[p];
            for (std::uint32_t at = 0; at < part.ids_.size(); ++at)
                if (part.meanings_[at].offset != null.offset)
                    visit(part.meaningHashes_[at], placeOfRow[partStarts[p] + at]);
        },
        threads);
    placeOfRow = {};
    runInParallel(1 + parts.size(), threads, [&](std::size_t task) {
        if (task == 0) {
            index.firstByMeaning_ = FirstRowByText(
                std::move(hashedRows), index.rows_.size(),
                [&](std::uint32_t first, std::uint32_t other) {
                    const std::string_view firstText = *index.rows_.row(first).meaning;
                    const std::string_view otherText = *index.rows_.row(other).meaning;
                    return firstText == otherText || nfc(firstText) == nfc(otherText);
                },
                [&](std::uint32_t place) { index.rows_.fetch(place); }, threads);
        } else {
            // Moved out, the part's memory goes with the moved-to builder, here and now.
            const Builder freed = std::move(parts[task - 1]);
        }
    });
    return index;
}

std::vector<std::string_view> MeaningIndex::meaningsOf(WordId wordId) const {
    std::vector<std::string_view> meanings;
    const auto group = ids_.positionOf(wordId);
    if (!group) return meanings;
    // From the sampled group before it, over the groups between.
    std::uint32_t first = sampledGroupStarts_[*group / groupsPerSample];
    for (std::uint32_t passed = 0; passed < *group % groupsPerSample;) {
        first = rows_.row(first).next;
        if (rows_.startsGroup(first)) ++passed;
    }
    // A headword has a few meanings.
    constexpr std::size_t usualMeanings = 4;
    meanings.reserve(usualMeanings);
    std::uint32_t place = first;
    do {
        const MeaningRows::Row row = rows_.row(place);
        meanings.push_back(row.meaning.value_or(""));
        place = row.next;
    } while (place != groupedEnd_ && !rows_.startsGroup(place));
    return meanings;
}

std::optional<std::string_view> MeaningIndex::sampleFor(std::string_view meaning) const {
    std::string storage;
    const std::string_view normalized = nfc(meaning, storage);
    const auto place = firstByMeaning_.find(hashOf(normalized), [&](std::uint32_t candidate) {
        return equalAfterNfc(*rows_.row(candidate).meaning, normalized);
    });
    if (!place) return std::nullopt;
    return rows_.row(*place).sample;
}

}  // namespace velorin
