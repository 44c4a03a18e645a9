#include "tools/jetwriter/TableDefinition.h"

#include "jet/JetFormat.h"
#include "jet/LittleEndian.h"

#include "tools/jetwriter/CellValue.h"
#include "tools/jetwriter/JetText.h"
#include "tools/jetwriter/WriteError.h"

#include <algorithm>
#include <iterator>

namespace velorin::jetwriter {

StoredTable storedTable(const std::string& name, const std::vector<ColumnDef>& columns, bool system,
                        const jet::Format& format) {
    StoredTable table{name, system, {}, 0, 0};
    for (const ColumnDef& declared : columns) {
        const jet::ColumnType& type = typeOf(declared.type);
        StoredColumn column{declared.name, &type, declared.textLength, declared.precision, declared.scale};
        column.number = static_cast<std::uint16_t>(table.columns.size());
        column.fixed = type.fixedSize.has_value();
        if (column.fixed) {
            column.size = *type.fixedSize;
            column.fixedOffset = table.fixedSize;
            table.fixedSize = static_cast<std::uint16_t>(table.fixedSize + column.size);
        } else {
            const int bytesPerCharacter = format.jet3 ? 1 : 2;
            column.size = type.kind == jet::ValueKind::Text
                              ? static_cast<std::uint16_t>(bytesPerCharacter * declared.textLength)
                              : 0;
            column.varIndex = table.variableColumns++;
        }
        table.columns.push_back(column);
    }
    return table;
}

Page tableDefinitionPage(const StoredTable& table, const jet::Format& format, const CodePageText* codePage,
                         std::uint32_t rowCount, std::uint32_t usedPages, std::uint32_t freePages) {
    const jet::TableDefinitionOffsets& at = format.table;
    const jet::ColumnEntryOffsets& entry = format.column;
    Page page{};
    page[0] = jet::tableDefinitionPageType;
    page[1] = 0x01;
    if (format.jet3) {
        std::copy(jet::jet3Signature.begin(), jet::jet3Signature.end(), page.begin() + jet::jet3SignatureOffset);
    } else {
        jet::write32(page, jet::jet4DefinitionTagOffset, jet::structureTag);
    }
    jet::write32(page, at.rowCount, rowCount);
    page[at.tableType] = table.system ? jet::systemTable : jet::userTable;
    const auto columnCount = static_cast<std::uint32_t>(table.columns.size());
    jet::write16(page, at.maxColumns, columnCount);
    jet::write16(page, at.variableColumns, table.variableColumns);
    jet::write16(page, at.columnCount, columnCount);
    jet::write32(page, at.indexCount, 0);
    jet::write32(page, at.realIndexCount, 0);
    jet::write32(page, at.usedPages, usedPages);
    jet::write32(page, at.freePages, freePages);

    std::size_t next = at.entries;
    auto fail = [&] { throw WriteError("the definition of table " + table.name + " does not fit on one page"); };
    for (const StoredColumn& column : table.columns) {
        if (next + entry.entrySize > format.pageSize) fail();
        page[next] = column.type->code;
        jet::write16(page, next + entry.number, column.number);
        jet::write16(page, next + entry.varIndex, column.varIndex);
        jet::write16(page, next + entry.id, column.number);  // the column's id, which never changes
        if (column.type->holdsText()) jet::write16(page, next + entry.sortOrder, jet::generalSortOrder);
        // A Decimal's precision and scale stand where a text's sort order does.
        if (column.type->code == jet::decimalType) {
            page[next + entry.sortOrder] = static_cast<std::uint8_t>(column.precision);
            page[next + entry.sortOrder + 1] = static_cast<std::uint8_t>(column.scale);
        }
        page[next + entry.flags] =
            static_cast<std::uint8_t>(jet::updatableFlag | (column.fixed ? jet::fixedLengthFlag : 0));
        if (format.jet3) {
            if (column.type->holdsText()) jet::write16(page, next + jet::jet3CodePageOffset, codePage->number());
        } else {
            jet::write32(page, next + jet::jet4ColumnTagOffset, jet::structureTag);
            page[next + jet::jet4TextFlagsOffset] = column.type->holdsText() ? jet::compressedUnicodeFlag : 0;
        }
        jet::write16(page, next + entry.fixedOffset, column.fixedOffset);
        jet::write16(page, next + entry.size, column.size);
        next += entry.entrySize;
    }
    std::u16string name;
    std::vector<std::uint8_t> bytes;
    for (const StoredColumn& column : table.columns) {
        toUtf16(column.name, name);
        bytes.clear();
        if (format.jet3) {
            codePage->append(name, bytes);
        } else {
            for (const char16_t c : name)
                bytes.insert(bytes.end(), {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 8)});
        }
        const std::size_t lengthSize = format.countSize;
        if (next + lengthSize + bytes.size() > format.pageSize) fail();
        if (format.jet3) {
            page[next] = static_cast<std::uint8_t>(bytes.size());
        } else {
            jet::write16(page, next, static_cast<std::uint32_t>(bytes.size()));
        }
        next += lengthSize;
        std::copy(bytes.begin(), bytes.end(), page.begin() + static_cast<std::ptrdiff_t>(next));
        next += bytes.size();
    }
    // No long value usage maps follow: the list ends at once.
    if (next + 2 > format.pageSize) fail();
    jet::write16(page, next, 0xffff);
    next += 2;
    jet::write32(page, jet::definitionLengthOffset, static_cast<std::uint32_t>(next));
    if (!format.jet3) {
        const std::size_t freeSpace = format.pageSize - next;
        jet::write16(page, jet::freeSpaceOffset, static_cast<std::uint32_t>(freeSpace > 8 ? freeSpace - 8 : 0));
    }
    return page;
}

}  // namespace velorin::jetwriter
