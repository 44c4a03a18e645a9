#include "store/index/FirstRowByText.h"

#include <limits>

namespace velorin {

void FirstRowByText::hold(std::uint32_t* slots, std::uint64_t hash, std::uint32_t row) const {
    std::size_t slot = homeOf(hash);
    while (slots[slot] != 0) slot = nextOf(slot);
    slots[slot] = slotValue(hash, row);
}

FirstRowByText FirstRowByText::fromSections(SectionsIn& in) {
    FirstRowByText table;
    const std::span<const std::uint64_t> numbers = in.nextNumbers(2);
    table.slots_ = in.nextCheckedOnUse<std::uint32_t>();
    table.useCheck_ = in.useCheck();
    // An empty table (of no rows ever built) has no slots at all.
    require(numbers[0] <= 32 && numbers[1] <= std::numeric_limits<std::uint32_t>::max() &&
            (table.slots_.empty() || table.slots_.size() == slotsFor(numbers[1])));
    table.rowBits_ = static_cast<unsigned>(numbers[0]);
    table.heldRows_ = numbers[1];
    return table;
}

}  // namespace velorin
