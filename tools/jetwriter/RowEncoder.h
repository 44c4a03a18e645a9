#pragma once

#include "jet/JetFormat.h"
#include "tools/jetwriter/JetDatabase.h"
#include "tools/jetwriter/JetText.h"
#include "tools/jetwriter/LongValues.h"
#include "tools/jetwriter/TableDefinition.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace velorin::jetwriter {

// Turns rows of one table into the bytes of data rows:
//   column count, fixed values, variable values, end of data, variable offsets (last first),
//   variable count, null mask (a set bit for each column that has a value).
// Jet 4 keeps counts and offsets in 2 bytes. Jet 3 keeps them in one byte, the end of data as
// the last offset, and between the offsets and the variable count a table of jumps: for each
// multiple of 256 that the offsets reach, the first variable (or the end of data) at or past it,
// last first. The variable part is left out when the table has no variable columns. A memo value
// stays in the row when it is short and the row still fits on a page; otherwise it goes to
// LongValues.
class RowEncoder {
public:
    // `codePage` encodes the text of a Jet 3 database (null for Jet 4).
    RowEncoder(const StoredTable& table, LongValues& longValues, const jet::Format& format,
               const CodePageText* codePage);

    // The encoded row, valid until the next call. Throws ValueError when a value does not fit its
    // column or the row does not fit on a page.
    std::span<const std::uint8_t> encode(const Row& row);

private:
    struct Variable {
        const StoredColumn* column = nullptr;
        bool present = false;
        bool isMemo = false;
        bool memoInline = true;
        std::vector<std::uint8_t> bytes;  // the encoded text
        std::size_t storedSize() const;   // bytes in the row
    };

    void encodeFixed(const StoredColumn& column, const std::string& value);
    void encodeVariable(Variable& variable, const std::string& value);
    std::size_t variableDataSize() const;
    std::size_t rowSize() const;
    void moveMemosOutOfRow();
    void assemble();
    void appendJet4OffsetTable(const std::vector<std::uint32_t>& offsets);
    void appendJet3OffsetTable(const std::vector<std::uint32_t>& offsets);

    const StoredTable& table_;
    LongValues& longValues_;
    const jet::Format& format_;
    const CodePageText* codePage_;
    std::u16string text_;
    std::vector<Variable> variables_;
    std::vector<std::uint8_t> nullMask_;
    std::vector<std::uint8_t> row_;
};

}  // namespace velorin::jetwriter
