#include "tools/jetwriter/Catalog.h"

#include "tools/jetwriter/JetFormat.h"

namespace jet {

using namespace format;

namespace {

constexpr std::int32_t kDatabaseParentId = 0x0f000000;
constexpr std::int32_t kTablesContainerId = 0x0f000001;
constexpr int kTableObject = 1;
constexpr int kContainerObject = 3;
// 0x80000000 and 0x00000002 mark system objects; the Flags column is a signed long.
constexpr std::int64_t kSystemObjectFlags = static_cast<std::int64_t>(0x80000002U) - 0x100000000LL;
constexpr std::int64_t kContainerFlags = static_cast<std::int64_t>(0x80000000U) - 0x100000000LL;

Row catalogRow(std::int64_t id, std::int64_t parentId, const std::string& name, int type, std::int64_t flags) {
    return {std::to_string(id), std::to_string(parentId), name, std::to_string(type), std::to_string(flags),
            std::nullopt};
}

}  // namespace

std::vector<ColumnSpec> catalogColumns() {
    return {{"Id", kLongType},    {"ParentId", kLongType}, {"Name", kTextType, 128},
            {"Type", kIntegerType}, {"Flags", kLongType},  {"LvProp", kOleType}};
}

std::vector<Row> catalogRows(const std::vector<CatalogEntry>& tables) {
    std::vector<Row> rows{catalogRow(kTablesContainerId, kDatabaseParentId, "Tables", kContainerObject, kContainerFlags)};
    for (const CatalogEntry& table : tables) {
        rows.push_back(catalogRow(table.definitionPage, kTablesContainerId, table.name, kTableObject,
                                  table.system ? kSystemObjectFlags : 0));
    }
    return rows;
}

}  // namespace jet
