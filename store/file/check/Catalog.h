#pragma once

#include "store/file/check/CheckedTable.h"
#include "store/file/check/PageReader.h"
#include "store/file/check/Require.h"
#include "store/file/check/RowCracker.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace velorin::check {

// The catalog (MSysObjects): the columns that libmdb binds by name, and the tables its rows name.
class CatalogEntries {
public:
    // libmdb binds the catalog's Id, Name, Type, Flags and LvProp columns by name, complaining on
    // stderr of one that is missing, and turns the values of the first four into text, complaining
    // of any type it cannot turn; the properties it reads as a long value.
    static void checkColumns(const CheckedTable& catalog);

    // Checks the properties of a catalog row, which libmdb parses, and notes the table it names.
    void checkRow(PageReader& file, std::span<const std::uint8_t> page, const std::vector<Field>& present,
                  const std::string& where);

    // The first pages of the definitions of the tables that the rows name, in their order.
    const std::vector<std::uint32_t>& tables() const { return tables_; }
    // Whether the table that starts on the page is one that Access keeps for itself.
    bool isSystemTable(std::uint32_t firstPage) const { return systemTables_.contains(firstPage); }

private:
    std::vector<std::uint32_t> tables_;
    std::set<std::uint32_t> systemTables_;
};

}  // namespace velorin::check
