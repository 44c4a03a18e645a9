#include "store/index/FirstRowByText.h"

#include "store/threads/ItemRuns.h"

#include <vector>

namespace velorin {

void FirstRowByText::hold(std::uint32_t* slots, std::uint64_t hash, std::uint32_t row) const {
    std::size_t slot = homeOf(hash);
    while (slots[slot] != 0) slot = nextOf(slot);
    slots[slot] = slotValue(hash, row);
}

FirstRowByText FirstRowByText::fromSections(SectionsIn& in, std::uint32_t below, const Executor& executor) {
    FirstRowByText table;
    const std::span<const std::uint64_t> numbers = in.nextNumbers(2);
    const std::uint64_t rowBits = numbers[0];
    table.slots_ = in.next<std::uint32_t>();
    require(rowBits <= 32);
    table.rowBits_ = static_cast<unsigned>(rowBits);
    const ViewedArray<std::uint32_t>& slots = table.slots_;
    // Each run of slots counts its rows apart, for a count shared by the threads would pass
    // between their caches at every row.
    const ItemRuns runs(slots.size(), executor.threads());
    std::vector<std::size_t> heldInRun(runs.count());
    std::vector<char> fine(runs.count());
    executor.run(runs.count(), [&](std::size_t run) {
        const std::uint64_t rowMask = (std::uint64_t{1} << table.rowBits_) - 1;
        bool inBounds = true;
        for (std::size_t slot = runs.first(run); slot < runs.end(run); ++slot) {
            if (slots[slot] == 0) continue;
            ++heldInRun[run];
            const std::uint64_t rowPlusOne = slots[slot] & rowMask;
            inBounds = inBounds && rowPlusOne != 0 && rowPlusOne <= below;
        }
        fine[run] = inBounds ? 1 : 0;
    });
    std::size_t held = 0;
    for (std::size_t run = 0; run < runs.count(); ++run) {
        require(fine[run] != 0);
        held += heldInRun[run];
    }
    // An empty table (of no rows ever built) has no slots at all.
    require(held == numbers[1] && (slots.empty() || slots.size() == slotsFor(held)));
    table.heldRows_ = held;
    return table;
}

}  // namespace velorin
