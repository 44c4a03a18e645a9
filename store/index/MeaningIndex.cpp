#include "store/index/MeaningIndex.h"

#include "store/Blanks.h"
#include "store/text/UnicodeText.h"
#include "store/threads/ParallelSort.h"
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
    std::string storage;
    return candidate == normalized || nfc(candidate, storage) == normalized;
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

// The index made from the parts, step after step: the rows grouped by wordID, laid out in that
// order, then the first row of each distinct meaning found by its place.
class MeaningIndex::Builder::Assembly {
public:
    Assembly(std::vector<Builder> parts, const Executor& executor) : parts_(std::move(parts)), executor_(executor) {
        // Row r of the table is row r - partStarts_[p] of part p; the rows with a wordID of part p
        // come at withIdStarts_[p] among all rows with one.
        for (const Builder& part : parts_) {
            partStarts_.push_back(partStarts_.back() + static_cast<std::uint32_t>(part.ids_.size()));
            withIdStarts_.push_back(withIdStarts_.back() + part.rowsWithId_);
        }
        rowCount_ = partStarts_.back();
    }

    // The rows with a wordID by wordID then row, then the others in row order; the parts gathered
    // at once.
    void groupRowsById() {
        byId_ = UnfilledArray<std::pair<WordId, std::uint32_t>>(withIdStarts_.back());
        withoutId_ = UnfilledArray<std::uint32_t>(rowCount_ - withIdStarts_.back());
        executor_.run(parts_.size(), [&](std::size_t p) {
            std::uint32_t withId = withIdStarts_[p];
            std::uint32_t without = partStarts_[p] - withIdStarts_[p];
            for (std::uint32_t at = 0; at < parts_[p].ids_.size(); ++at) {
                if (const auto id = WordId::ofNumber(parts_[p].ids_[at]))
                    byId_[withId++] = {*id, partStarts_[p] + at};
                else
                    withoutId_[without++] = partStarts_[p] + at;
            }
        });
        parallelSort(std::span(byId_), executor_, std::less<>());
        groupedRows_ = static_cast<std::uint32_t>(byId_.size());
    }

    // The rows laid out in that order; the groups and the rows are then known by their places.
    // Beside the layout one thread walks the groups for their wordIDs and where every eighth one
    // begins, which the layout does not need.
    void layOutRows() {
        std::vector<std::uint32_t> sampledGroupStarts;  // positions
        UnfilledArray<std::uint32_t> places;
        executor_.run(2, [&](std::size_t task) {
            if (task == 0) {
                IdPositions::Builder ids;
                for (std::uint32_t position = 0; position < groupedRows_; ++position) {
                    if (!startsGroup(position)) continue;
                    if (ids.size() % groupsPerSample == 0) sampledGroupStarts.push_back(position);
                    ids.add(byId_[position].first);
                }
                index_.ids_ = std::move(ids).build();
                return;
            }
            index_.rows_ = MeaningRows::laidOut(
                rowCount_,
                [&](std::size_t position) {
                    const auto [part, at] = rowOf(rowAtPosition(position));
                    return MeaningRows::Row{part.text(part.meanings_[at]), part.text(part.samples_[at]),
                                            startsGroup(position)};
                },
                places, executor_);
        });
        for (std::uint32_t& position : sampledGroupStarts) position = places[position];
        index_.sampledGroupStarts_ = ViewedArray<std::uint32_t>::owning(std::move(sampledGroupStarts));
        index_.groupedEnd_ = places[groupedRows_];
        placeOfRow_ = UnfilledArray<std::uint32_t>(rowCount_);  // every row has a place
        executor_.forEachInChunks(
            rowCount_, [&](std::size_t position) { placeOfRow_[rowAtPosition(position)] = places[position]; });
        places = {};
        byId_ = {};
        withoutId_ = {};
    }

    // The first row of each distinct meaning, held by its place. The parts are no longer needed
    // once their rows are gathered: freed beside the table's filling, each part by a task of its
    // own, as one thread freeing them all would take longer than the filling.
    void indexFirstRowsByMeaning() {
        FirstRowByText::HashedRows hashedRows(
            parts_.size(), rowCount_,
            [&](std::size_t p, auto&& visit) {
                const Builder& part = parts_[p];
                for (std::uint32_t at = 0; at < part.ids_.size(); ++at)
                    if (part.meanings_[at].offset != null.offset)
                        visit(part.meaningHashes_[at], placeOfRow_[partStarts_[p] + at]);
            },
            executor_);
        placeOfRow_ = {};
        executor_.run(1 + parts_.size(), [&](std::size_t task) {
            if (task == 0) {
                index_.firstByMeaning_ = FirstRowByText(
                    std::move(hashedRows), index_.rows_.size(),
                    [&](std::uint32_t first, std::uint32_t other) {
                        const std::string_view firstText = *index_.rows_.row(first).meaning;
                        const std::string_view otherText = *index_.rows_.row(other).meaning;
                        return firstText == otherText || nfc(firstText) == nfc(otherText);
                    },
                    [&](std::uint32_t place) { index_.rows_.fetch(place); }, executor_);
            } else {
                // Moved out, the part's memory goes with the moved-to builder, here and now.
                const Builder freed = std::move(parts_[task - 1]);
            }
        });
    }

    MeaningIndex takeIndex() { return std::move(index_); }

private:
    std::pair<const Builder&, std::uint32_t> rowOf(std::uint32_t row) const {
        const auto part = static_cast<std::size_t>(std::upper_bound(partStarts_.begin(), partStarts_.end(), row) -
                                                   partStarts_.begin() - 1);
        return {parts_[part], row - partStarts_[part]};
    }
    // Position i of the grouped rows holds byId_[i]'s row, and the rows without a wordID follow.
    // Read through these rather than copied into one list: the copy, a pass over every row, was
    // as long as the layout's share of a thread.
    std::uint32_t rowAtPosition(std::size_t position) const {
        return position < groupedRows_ ? byId_[position].second : withoutId_[position - groupedRows_];
    }
    bool startsGroup(std::size_t position) const {
        return position < groupedRows_ && (position == 0 || byId_[position].first != byId_[position - 1].first);
    }

    std::vector<Builder> parts_;
    const Executor& executor_;
    std::vector<std::uint32_t> partStarts_{0};
    std::vector<std::uint32_t> withIdStarts_{0};
    std::uint32_t rowCount_ = 0;
    UnfilledArray<std::pair<WordId, std::uint32_t>> byId_;
    UnfilledArray<std::uint32_t> withoutId_;
    std::uint32_t groupedRows_ = 0;
    UnfilledArray<std::uint32_t> placeOfRow_;  // by row of the table
    MeaningIndex index_;
};

MeaningIndex MeaningIndex::Builder::build(std::vector<Builder> parts, const Executor& executor) {
    Assembly assembly(std::move(parts), executor);
    assembly.groupRowsById();
    assembly.layOutRows();
    assembly.indexFirstRowsByMeaning();
    return assembly.takeIndex();
}

// Rows laid out here are sound and read as they are; a cache's, which the open does not walk and
// which may lead anywhere, are read checked, and so never outside the rows. Inline: a lookup
// passes over a few rows with it, and a call each cost the meanings' queries half their time.
inline std::optional<std::uint32_t> MeaningIndex::nextRow(std::uint32_t place) const {
    if (rows_.laidOutHere()) return rows_.row(place).next;
    return rows_.checkedNext(place);
}

std::optional<MeaningIndex::GroupRows> MeaningIndex::groupOf(WordId wordId) const {
    const auto group = ids_.positionOf(wordId);
    if (!group) return std::nullopt;
    // From the sampled group before it, over the groups between, each row past the one before
    // and before the next sampled group: a cache's rows that begin no group are not walked on
    // to the end.
    const std::uint32_t sample = *group / groupsPerSample;
    const std::uint32_t end = sample + 1 < sampledGroupStarts_.size() ? sampledGroupStarts_[sample + 1] : groupedEnd_;
    std::uint32_t first = sampledGroupStarts_[sample];
    for (std::uint32_t passed = 0; passed < *group % groupsPerSample;) {
        const std::optional<std::uint32_t> next = nextRow(first);
        if (!next || *next >= end) return std::nullopt;
        first = *next;
        if (rows_.startsGroup(first)) ++passed;
    }
    return GroupRows{first, end};
}

template <class Visit>
void MeaningIndex::visitGroup(GroupRows group, Visit visit) const {
    std::uint32_t place = group.first;
    do {
        const std::optional<std::uint32_t> next = nextRow(place);
        if (!next || !visit(rows_.row(place))) return;
        place = *next;
    } while (place < group.end && !rows_.startsGroup(place));
}

std::vector<std::string_view> MeaningIndex::meaningsOf(WordId wordId) const {
    std::vector<std::string_view> meanings;
    const auto group = groupOf(wordId);
    if (!group) return meanings;
    // A headword has a few meanings.
    constexpr std::size_t usualMeanings = 4;
    meanings.reserve(usualMeanings);
    visitGroup(*group, [&](const MeaningRows::Row& row) {
        meanings.push_back(row.meaning.value_or(""));
        return true;
    });
    return meanings;
}

std::optional<std::string_view> MeaningIndex::sampleFor(WordId wordId, std::string_view meaning) const {
    // The meaning after NFC, made only when it is needed: a lookup asks for a meaning as its row
    // holds it, and equal bytes are equal after NFC.
    std::string storage;
    std::optional<std::string_view> normalized;
    const auto normalizedMeaning = [&] {
        if (!normalized) normalized = nfc(meaning, storage);
        return *normalized;
    };
    // The headword's own row first: a group is a headword's few meanings.
    std::optional<std::string_view> own;
    if (const auto group = groupOf(wordId)) {
        visitGroup(*group, [&](const MeaningRows::Row& row) {
            if (!row.meaning || (*row.meaning != meaning && !equalAfterNfc(*row.meaning, normalizedMeaning())))
                return true;
            own = row.sample;
            return false;
        });
    }
    if (own && !trimBlanks(*own).empty()) return own;
    // The table's places are checked as rows are read, as a cache's may lie anywhere within them.
    const std::string_view normalizedText = normalizedMeaning();
    const auto place = firstByMeaning_.find(hashOf(normalizedText), [&](std::uint32_t candidate) {
        const std::optional<MeaningRows::Row> row = rows_.checkedRow(candidate);
        return row && row->meaning && equalAfterNfc(*row->meaning, normalizedText);
    });
    if (!place) return std::nullopt;
    return rows_.row(*place).sample;
}

void MeaningIndex::addSections(SectionsOut& out) const {
    out.addNumbers({groupedEnd_, rows_.size()});
    rows_.addSections(out);
    ids_.addSections(out);
    out.add(sampledGroupStarts_);
    firstByMeaning_.addSections(out);
}

MeaningIndex MeaningIndex::fromSections(SectionsIn& in, const Executor& executor) {
    MeaningIndex index;
    const std::span<const std::uint64_t> numbers = in.nextNumbers(2);
    index.rows_ = MeaningRows::fromSections(in);
    index.ids_ = IdPositions::fromSections(in);
    index.sampledGroupStarts_ = in.next<std::uint32_t>();
    index.firstByMeaning_ = FirstRowByText::fromSections(in);
    const std::uint64_t groupedEnd = numbers[0];
    const ViewedArray<std::uint32_t>& samples = index.sampledGroupStarts_;
    const std::uint32_t groups = index.ids_.size();
    // The rows themselves are not walked, which would read every page of them: every query reads
    // them checked (meaningsOf, sampleFor).
    require(numbers[1] == index.rows_.size() && groupedEnd <= index.rows_.size() &&
            samples.size() == (std::size_t{groups} + groupsPerSample - 1) / groupsPerSample &&
            (groups == 0) == (groupedEnd == 0) && (samples.empty() || samples[0] == 0));
    index.groupedEnd_ = static_cast<std::uint32_t>(groupedEnd);
    requireEach(samples.size(), executor, [&](std::size_t sample) {
        return samples[sample] < groupedEnd && (sample == 0 || samples[sample - 1] < samples[sample]);
    });
    return index;
}

}  // namespace velorin
