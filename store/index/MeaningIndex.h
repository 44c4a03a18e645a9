#pragma once

#include "store/Executor.h"
#include "store/WordId.h"
#include "store/index/FirstRowByText.h"
#include "store/index/IdPositions.h"
#include "store/index/MeaningRows.h"
#include "store/index/SnapshotSections.h"
#include "store/index/TextArena.h"
#include "store/index/ViewedArray.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velorin {

// The rows of one meanings table in memory: the meanings of a wordID in row order, and the
// sample statement of a wordID's meaning.
//
// The rows are kept grouped by wordID, each group in row order, so that the meanings of a
// headword lie side by side and need no index of rows beside them; rows without a wordID follow
// the groups. A wordID's own row answers the sample statement of its meaning, and a table of
// the first row of each distinct meaning (after NFC) the sample statement of a meaning whose own
// row has none.
class MeaningIndex {
public:
    // Collects the table's rows in row order. A NULL meaning is kept as an empty text that
    // equals nothing; a row without a wordID belongs to no headword.
    class Builder {
    public:
        // Room for this many rows and about this many bytes of texts, so that the part's rows
        // and texts are not copied again and again as they grow.
        void reserve(std::size_t rows, std::size_t textBytes);
        // `meaningIsNfc` tells that the meaning is known to be in NFC, which spares its check.
        void add(std::optional<WordId> wordId, std::optional<std::string_view> meaning,
                 std::optional<std::string_view> sampleStatement, bool meaningIsNfc = false);
        // The index of the rows of the parts, part after part: the parts of a table read at the
        // same time. Runs on the executor's threads; the parts are taken, so that their memory is
        // freed as soon as the index no longer needs it.
        static MeaningIndex build(std::vector<Builder> parts, const Executor& executor);

    private:
        class Assembly;  // the steps of build

        static constexpr TextRef null{0xFFFFFFFF, 0};  // stands for a NULL value
        std::optional<std::string_view> text(TextRef ref) const {
            return ref.offset == null.offset ? std::nullopt : std::optional(texts_.view(ref));
        }

        TextArena texts_;
        std::vector<double> ids_;  // NaN for a row without a wordID, as no WordId is NaN
        std::vector<TextRef> meanings_;
        std::vector<TextRef> samples_;
        // The hash of each meaning after NFC, made while the part is read, on its thread.
        std::vector<std::uint64_t> meaningHashes_;
        std::uint32_t rowsWithId_ = 0;
        std::string nfcStorage_;  // where a meaning not in NFC is normalized to be hashed
    };

    // An index of no rows.
    MeaningIndex() = default;

    // The meaning of every row with the wordID, in row order.
    std::vector<std::string_view> meaningsOf(WordId wordId) const;
    // The sample statement of the first row with the wordID whose meaning equals the text after
    // NFC; when that row's is NULL or blanks alone, or no row of the wordID has the meaning, that
    // of the first row of any wordID with the meaning. Nothing when no row has the meaning or
    // when that row has no sample statement.
    std::optional<std::string_view> sampleFor(WordId wordId, std::string_view meaning) const;

    // The index's arrays as sections of a cache, which view them.
    void addSections(SectionsOut& out) const;
    // The index from the sections that addSections listed, viewing them, its counts and places
    // checked on the executor's threads: every group found by its wordID is found within the
    // rows, which every query reads checked, so that none reads outside them or walks without end.
    static MeaningIndex fromSections(SectionsIn& in, const Executor& executor);

private:
    // The place of the row after the one at the place; nothing when that one does not lie
    // within the rows.
    std::optional<std::uint32_t> nextRow(std::uint32_t place) const;
    // Where a group's rows lie: from the place of its first, and before the place of the next
    // sampled group (or the end of the groups), which no row of its sample passes.
    struct GroupRows {
        std::uint32_t first;
        std::uint32_t end;
    };
    // The rows of the wordID's group; nothing when no row has the wordID.
    std::optional<GroupRows> groupOf(WordId wordId) const;
    // The rows of a group handed to visit(row) until it answers false.
    template <class Visit>
    void visitGroup(GroupRows group, Visit visit) const;

    // Where every eighth group begins; a group between is found by passing over the rows from
    // there, each of which tells whether it begins a group: half a byte a group instead of four.
    static constexpr std::uint32_t groupsPerSample = 8;

    MeaningRows rows_;                               // grouped by wordID, then the rows without one
    IdPositions ids_;                                // the wordIDs of the groups, ascending
    ViewedArray<std::uint32_t> sampledGroupStarts_;  // the place of group k * groupsPerSample
    std::uint32_t groupedEnd_ = 0;                   // where the rows without a wordID begin
    FirstRowByText firstByMeaning_;                  // the rows by their places in rows_
};

}  // namespace velorin
