#include "store/file/check/Catalog.h"

#include "jet/ColumnTypes.h"
#include "jet/JetFormat.h"
#include "store/file/check/LongValue.h"
#include "store/file/check/Properties.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

namespace velorin::check {

void CatalogEntries::checkColumns(const CheckedTable& catalog) {
    const std::pair<std::string_view, std::uint8_t> bound[] = {{jet::catalogIdColumn, jet::longType},
                                                               {jet::catalogNameColumn, jet::textType},
                                                               {jet::catalogTypeColumn, jet::integerType},
                                                               {jet::catalogFlagsColumn, jet::longType},
                                                               {jet::catalogPropertiesColumn, jet::oleType}};
    for (const std::pair<std::string_view, std::uint8_t>& wanted : bound) {
        // Name and type must match in the same column, so a column of the right name with another
        // type is refused like a missing one.
        const bool found = std::any_of(
            catalog.columns.begin(), catalog.columns.end(),
            [&](const DefinedColumn& column) { return column.name == wanted.first && column.type == wanted.second; });
        require(found, catalog.where + ": it has no column " + std::string(wanted.first) + " of its type");
    }
}

void CatalogEntries::checkRow(PageReader& file, std::span<const std::uint8_t> page, const std::vector<Field>& present,
                              const std::string& where) {
    std::optional<std::uint32_t> id;
    std::optional<std::uint16_t> type;
    std::uint32_t flags = 0;
    for (const Field& field : present) {
        // The size tests keep each read within its field. A short Id or Type stays unset and the
        // row is then not listed as a table; short flags stay 0.
        if (field.column->name == jet::catalogIdColumn && field.size >= 4) id = read32(page, field.start);
        if (field.column->name == jet::catalogTypeColumn && field.size >= 2) type = read16(page, field.start);
        if (field.column->name == jet::catalogFlagsColumn && field.size >= 4) flags = read32(page, field.start);
        if (field.column->name == jet::catalogPropertiesColumn) {
            // libmdb parses the properties of every entry whose value is not null, taking
            // the 12 bytes at the field's start for its header whatever the field's size.
            require(field.size >= jet::longValueFieldSize, where + ": its properties are shorter than their header");
            checkProperties(longValue(file, page, field, where), where);
        }
    }
    if (id && type && (*type & jet::objectTypeMask) == jet::tableObjectType) {
        // The same masked id goes into both collections, so isSystemTable can be asked with a
        // value from tables(). An id met twice is listed twice here but held once in the set.
        tables_.push_back(*id & jet::objectIdMask);
        if (flags & jet::systemObjectFlags) systemTables_.insert(*id & jet::objectIdMask);
    }
}

}  // namespace velorin::check
