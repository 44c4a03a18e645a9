#include "store/file/check/Catalog.h"

#include "jet/JetFormat.h"
#include "store/file/check/LongValue.h"
#include "store/file/check/Properties.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

namespace velorin::check {
namespace {

constexpr std::string_view propertiesColumn = "LvProp";
constexpr std::string_view nameColumn = "Name";
constexpr std::string_view idColumn = "Id";
constexpr std::string_view typeColumn = "Type";
constexpr std::string_view flagsColumn = "Flags";
constexpr std::uint16_t tableObjectType = 1;
constexpr std::uint32_t systemObjectFlags = 0x80000002;

}  // namespace

void CatalogEntries::checkColumns(const CheckedTable& catalog) {
    const std::pair<std::string_view, std::uint8_t> bound[] = {{idColumn, jet::longType},
                                                               {nameColumn, jet::textType},
                                                               {typeColumn, jet::integerType},
                                                               {flagsColumn, jet::longType},
                                                               {propertiesColumn, jet::oleType}};
    for (const std::pair<std::string_view, std::uint8_t>& wanted : bound) {
        const bool found = std::any_of(
            catalog.columns.begin(), catalog.columns.end(),
            [&](const DefinedColumn& column) { return column.name == wanted.first && column.type == wanted.second; });
        require(found, catalog.where + ": it has no column " + std::string(wanted.first) + " of its type");
    }
}

void CatalogEntries::checkRow(PageReader& file, const Bytes& page, const std::vector<Field>& present,
                              const std::string& where) {
    std::optional<std::uint32_t> id;
    std::optional<std::uint16_t> type;
    std::uint32_t flags = 0;
    for (const Field& field : present) {
        if (field.column->name == idColumn && field.size >= 4) id = read32(page, field.start);
        if (field.column->name == typeColumn && field.size >= 2) type = read16(page, field.start);
        if (field.column->name == flagsColumn && field.size >= 4) flags = read32(page, field.start);
        if (field.column->name == propertiesColumn) {
            // libmdb parses the properties of every entry whose value is not null, taking
            // the 12 bytes at the field's start for its header whatever the field's size.
            require(field.size >= jet::longValueFieldSize, where + ": its properties are shorter than their header");
            checkProperties(longValue(file, page, field, where), where);
        }
    }
    if (id && type && (*type & 0x7f) == tableObjectType) {
        tables_.push_back(*id & 0x00ffffff);
        if (flags & systemObjectFlags) systemTables_.insert(*id & 0x00ffffff);
    }
}

}  // namespace velorin::check
