#pragma once

#include "tools/jetwriter/JetDatabase.h"
#include "tools/jetwriter/TableDefinition.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velorin::jetwriter {

// The system catalog, MSysObjects, whose definition is always on page 2: one row per object.
// Readers find the user tables through it (columns Id, Name, Type, Flags and LvProp).

inline constexpr const char* catalogName = "MSysObjects";

struct CatalogEntry {
    std::string name;
    std::uint32_t definitionPage;  // the table's Id
    bool system;
};

std::vector<ColumnDef> catalogColumns();
// The rows for the given tables, after the row of the "Tables" container that is their parent.
std::vector<Row> catalogRows(const std::vector<CatalogEntry>& tables);

}  // namespace velorin::jetwriter
