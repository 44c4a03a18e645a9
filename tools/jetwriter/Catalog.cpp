#include "tools/jetwriter/Catalog.h"

#include "jet/ColumnTypes.h"
#include "jet/JetFormat.h"

namespace velorin::jetwriter {

namespace {

constexpr std::int32_t databaseParentId = 0x0f000000;
constexpr std::int32_t tablesContainerId = 0x0f000001;
// 0x80000000 and 0x00000002 mark system objects; the Flags column is a signed long.
constexpr std::int64_t systemObjectFlags = static_cast<std::int64_t>(jet::systemObjectFlags) - 0x100000000LL;
// Subtracting 2^32 gives the signed number with the same 32 bits: 0x80000000 becomes -2147483648.
constexpr std::int64_t containerFlags = static_cast<std::int64_t>(0x80000000U) - 0x100000000LL;

Row catalogRow(std::int64_t id, std::int64_t parentId, const std::string& name, int type, std::int64_t flags) {
    // Numbers are passed as decimal text, and the last cell, the properties column, stays null.
    return {std::to_string(id),   std::to_string(parentId), name,
            std::to_string(type), std::to_string(flags),    std::nullopt};
}

}  // namespace

std::vector<ColumnDef> catalogColumns() {
    return {{std::string(jet::catalogIdColumn), jet::longType},
            {"ParentId", jet::longType},
            {std::string(jet::catalogNameColumn), jet::textType, 128},
            {std::string(jet::catalogTypeColumn), jet::integerType},
            {std::string(jet::catalogFlagsColumn), jet::longType},
            {std::string(jet::catalogPropertiesColumn), jet::oleType}};
}

std::vector<Row> catalogRows(const std::vector<CatalogEntry>& tables) {
    std::vector<Row> rows{
        catalogRow(tablesContainerId, databaseParentId, "Tables", jet::containerObjectType, containerFlags)};
    for (const CatalogEntry& table : tables) {
        // A table's Id is the page of its definition, and its parent is the container row above. A
        // table that is not a system table gets flags 0.
        rows.push_back(catalogRow(table.definitionPage, tablesContainerId, table.name, jet::tableObjectType,
                                  table.system ? systemObjectFlags : 0));
    }
    return rows;
}

}  // namespace velorin::jetwriter
