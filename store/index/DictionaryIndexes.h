#pragma once

#include "store/Executor.h"
#include "store/index/HeadwordIndex.h"
#include "store/index/MeaningIndex.h"
#include "store/index/SnapshotSections.h"

#include <cstddef>
#include <memory>
#include <span>

namespace velorin {

// The two indexes of one direction's snapshot, and their arrays as the sections of a cache,
// the headwords' first.
struct DictionaryIndexes {
    HeadwordIndex headwords;
    MeaningIndex meanings;

    void addSections(SectionsOut& out) const {
        headwords.addSections(out);
        meanings.addSections(out);
    }
    // The indexes that view the sections which addSections listed, every structure checked on
    // the executor's threads, the bytes of the sections checked on use read through the check.
    // Raises InconsistentSnapshot when the sections make none.
    static DictionaryIndexes fromSections(std::span<const SnapshotSection> sections,
                                          std::shared_ptr<const UseCheck> useCheck, const Executor& executor) {
        SectionsIn in(sections, std::move(useCheck));
        DictionaryIndexes indexes;
        indexes.headwords = HeadwordIndex::fromSections(in, MatchRule::KeepingAccents, executor);
        indexes.meanings = MeaningIndex::fromSections(in, executor);
        in.requireEnd();
        return indexes;
    }
};

}  // namespace velorin
