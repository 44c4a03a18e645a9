#include "store/file/check/ColumnLayout.h"

#include "jet/ColumnTypes.h"
#include "store/file/check/Require.h"

#include <algorithm>
#include <utility>

namespace velorin::check {

void checkColumnLayout(const std::vector<DefinedColumn>& columns, std::size_t maxColumns, std::size_t varColumnSlots,
                       const std::string& where) {
    std::vector<bool> numberUsed(maxColumns);
    std::vector<bool> slotUsed(varColumnSlots);
    std::vector<std::pair<std::size_t, std::size_t>> fixedFields;
    std::size_t varColumns = 0;
    for (const DefinedColumn& column : columns) {
        const auto named = [&] { return where + ": column " + std::to_string(column.number); };
        require(column.number < maxColumns && !numberUsed[column.number],
                [&] { return named() + " has a number that is past its table's or not its own"; });
        numberUsed[column.number] = true;
        if (column.fixed) {
            require(!jet::holdsLongValues(column.type), [&] { return named() + " keeps a long value as fixed"; });
            if (column.size > 0) fixedFields.emplace_back(column.fixedOffset, column.fixedOffset + column.size);
        } else {
            ++varColumns;
            require(column.varIndex < varColumnSlots && !slotUsed[column.varIndex],
                    [&] { return named() + " has a variable-length place that is past its table's or not its own"; });
            slotUsed[column.varIndex] = true;
        }
    }
    const std::size_t deletedColumns = maxColumns - std::min(maxColumns, columns.size());
    // At least one slot for each, since each has a place of its own below the count.
    require(varColumnSlots <= varColumns + deletedColumns,
            where + ": its count of variable-length columns is more than its columns keep");
    std::sort(fixedFields.begin(), fixedFields.end());
    for (std::size_t i = 1; i < fixedFields.size(); ++i)
        require(fixedFields[i - 1].second <= fixedFields[i].first, where + ": two fixed-length fields overlap");
}

}  // namespace velorin::check
