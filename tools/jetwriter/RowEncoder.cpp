#include "tools/jetwriter/RowEncoder.h"

#include "jet/JetFormat.h"
#include "jet/LittleEndian.h"

#include "tools/jetwriter/CellValue.h"
#include "tools/jetwriter/JetText.h"
#include "tools/jetwriter/NumberCell.h"
#include "tools/jetwriter/ValueError.h"

#include <algorithm>

namespace velorin::jetwriter {

namespace {

// Jet compresses a memo only up to this many characters.
constexpr std::size_t mostCompressedMemoCharacters = 1024;
// A memo value longer than this always leaves the row.
constexpr std::size_t mostInlineMemoBytes = 1024;
constexpr std::uint32_t mostMemoBytes = 0x3fffffff;
constexpr std::uint8_t unusedJump = 0xff;

// The jump table entries of a Jet 3 row: as many as the row's length says (a reader counts them
// from it), those past the end of data's reach being unused.
std::size_t jet3JumpCount(std::size_t endOfData, std::size_t variables, std::size_t nullMaskSize) {
    // The jump table is part of the length that sets its own size, so the count grows until it
    // agrees with itself. With data ending at 250, 4 variables and a one-byte mask, the last byte
    // of the row would be at 256 without jumps; one jump is added, the last byte moves to 257, and
    // one is enough.
    std::size_t jumps = endOfData / 256;
    while ((endOfData + 1 + variables + jumps + 1 + nullMaskSize - 1) / 256 > jumps) ++jumps;
    return jumps;
}

}  // namespace

// A memo has its pointer field in the row whether or not its bytes follow it, so moving one out
// saves only the bytes.
std::size_t RowEncoder::Variable::storedSize() const {
    if (!present) return 0;
    if (!isMemo) return bytes.size();
    return jet::longValueFieldSize + (memoInline ? bytes.size() : 0);
}

RowEncoder::RowEncoder(const StoredTable& table, LongValues& longValues, const jet::Format& format,
                       const CodePageText* codePage)
    : table_(table),
      longValues_(longValues),
      format_(format),
      codePage_(codePage),
      nullMask_((table.columns.size() + 7) / 8) {
    for (const StoredColumn& column : table.columns) {
        if (!column.fixed) variables_.push_back({&column, false, column.type->kind == jet::ValueKind::Memo, true, {}});
    }
}

std::span<const std::uint8_t> RowEncoder::encode(const Row& row) {
    if (row.size() != table_.columns.size()) {
        throw ValueError("the row has " + std::to_string(row.size()) + " fields for " +
                         std::to_string(table_.columns.size()) + " columns");
    }
    // The fixed area starts as zeros, which is what a fixed column without a value keeps.
    row_.assign(format_.countSize + table_.fixedSize, 0);
    if (format_.jet3) {
        row_[0] = static_cast<std::uint8_t>(table_.columns.size());
    } else {
        jet::write16(row_, 0, static_cast<std::uint32_t>(table_.columns.size()));
    }
    std::fill(nullMask_.begin(), nullMask_.end(), std::uint8_t{0});
    for (const StoredColumn& column : table_.columns) {
        const Cell& cell = row[column.number];
        Variable* variable = column.fixed ? nullptr : &variables_[column.varIndex];
        // Set for each row because the entries are reused: an absent value leaves the bytes of an
        // earlier row behind, and only this flag keeps them out.
        if (variable) variable->present = cell.has_value();
        if (!cell) continue;
        // Column 10, for example, sets bit 2 of byte 1.
        nullMask_[column.number / 8] |= static_cast<std::uint8_t>(1U << (column.number % 8));
        try {
            if (variable) {
                encodeVariable(*variable, *cell);
            } else {
                encodeFixed(column, *cell);
            }
        } catch (const ValueError& error) {
            throw ValueError("column " + column.name + ": " + error.what());
        }
    }
    // Placement is settled before anything is laid out, so a row refused as too long has not yet
    // stored any memo on long value pages.
    moveMemosOutOfRow();
    assemble();
    return row_;
}

void RowEncoder::encodeFixed(const StoredColumn& column, const std::string& value) {
    encodeNumber({column.type->code, column.precision, column.scale}, value,
                 std::span(row_).subspan(format_.countSize + column.fixedOffset, column.size));
}

void RowEncoder::encodeVariable(Variable& variable, const std::string& value) {
    const StoredColumn& column = *variable.column;
    if (!column.type->holdsText()) throw ValueError(std::string(column.type->name) + " values are not supported");
    toUtf16(value, text_);
    if (column.type->kind == jet::ValueKind::Text) checkTextLength(text_.size(), column.textLength);
    variable.bytes.clear();
    if (codePage_) {
        codePage_->append(text_, variable.bytes);
    } else {
        appendJetText(text_, !variable.isMemo || text_.size() <= mostCompressedMemoCharacters, variable.bytes);
    }
    if (variable.isMemo) {
        if (variable.bytes.size() > mostMemoBytes) throw ValueError("the memo is longer than 1 gigabyte");
        variable.memoInline = variable.bytes.size() <= mostInlineMemoBytes;
    }
}

std::size_t RowEncoder::variableDataSize() const {
    std::size_t size = 0;
    for (const Variable& variable : variables_) size += variable.storedSize();
    return size;
}

// Predicts the length that assemble will produce, so a change to the layout there has to be made
// here as well.
std::size_t RowEncoder::rowSize() const {
    const std::size_t fixedEnd = format_.countSize + table_.fixedSize;
    if (variables_.empty()) return fixedEnd + nullMask_.size();
    const std::size_t endOfData = fixedEnd + variableDataSize();
    if (format_.jet3) {
        return endOfData + 1 + variables_.size() + jet3JumpCount(endOfData, variables_.size(), nullMask_.size()) + 1 +
               nullMask_.size();
    }
    return endOfData + 2 + 2 * variables_.size() + 2 + nullMask_.size();  // end of data, offsets, count
}

// Takes the longest memo values out of the row until it fits on a page.
void RowEncoder::moveMemosOutOfRow() {
    // Each pass clears one memo's inline flag, so the loop ends either with a row that fits or
    // with no inline memo left to move. Among memos of equal length the first goes first.
    while (rowSize() > format_.maxRowSize()) {
        Variable* longest = nullptr;
        for (Variable& variable : variables_) {
            if (variable.present && variable.isMemo && variable.memoInline &&
                (!longest || variable.bytes.size() > longest->bytes.size())) {
                longest = &variable;
            }
        }
        if (!longest) {
            throw ValueError("the row is " + std::to_string(rowSize()) + " bytes long, more than the " +
                             std::to_string(format_.maxRowSize()) + " that a page holds");
        }
        longest->memoInline = false;
    }
}

void RowEncoder::assemble() {
    if (!variables_.empty()) {
        std::vector<std::uint32_t> offsets;
        offsets.reserve(variables_.size());
        for (Variable& variable : variables_) {
            // An absent variable still gets an offset, equal to where the next one starts, so its
            // length reads as zero.
            offsets.push_back(static_cast<std::uint32_t>(row_.size()));
            if (!variable.present) continue;
            if (!variable.isMemo) {
                row_.insert(row_.end(), variable.bytes.begin(), variable.bytes.end());
                continue;
            }
            const std::size_t field = row_.size();
            row_.resize(field + jet::longValueFieldSize, 0);
            // This span is valid only until row_ grows again, so the field is filled before the
            // inline bytes are inserted. LongValues builds its rows in a buffer of its own and
            // leaves this one alone.
            const std::span<std::uint8_t> memoField(row_.data() + field, jet::longValueFieldSize);
            if (variable.memoInline) {
                jet::write32(memoField, 0, static_cast<std::uint32_t>(variable.bytes.size()) | jet::longValueInline);
                row_.insert(row_.end(), variable.bytes.begin(), variable.bytes.end());
            } else {
                longValues_.store(variable.bytes, memoField);
            }
        }
        format_.jet3 ? appendJet3OffsetTable(offsets) : appendJet4OffsetTable(offsets);
    }
    row_.insert(row_.end(), nullMask_.begin(), nullMask_.end());
}

void RowEncoder::appendJet4OffsetTable(const std::vector<std::uint32_t>& offsets) {
    const std::size_t endOfData = row_.size();
    row_.resize(endOfData + 2 + 2 * offsets.size() + 2);
    // The end of data stands in front of the reversed offsets, so it reads as the offset following
    // the last variable.
    jet::write16(row_, endOfData, static_cast<std::uint32_t>(endOfData));
    std::size_t at = endOfData + 2;
    for (auto offset = offsets.rbegin(); offset != offsets.rend(); ++offset, at += 2) jet::write16(row_, at, *offset);
    jet::write16(row_, at, static_cast<std::uint32_t>(offsets.size()));
}

void RowEncoder::appendJet3OffsetTable(const std::vector<std::uint32_t>& offsets) {
    const std::size_t endOfData = row_.size();
    const std::size_t jumps = jet3JumpCount(endOfData, offsets.size(), nullMask_.size());
    // The end of data counts as the offset after the last variable.
    std::vector<std::uint32_t> entries = offsets;
    entries.push_back(static_cast<std::uint32_t>(endOfData));
    // Only the low byte of each offset is kept; the jump table supplies the multiples of 256.
    // Offsets 5 and 300 with data ending at 600 are written as 88, 44, 5.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
        row_.push_back(static_cast<std::uint8_t>(*entry));
    // In that example there are two jumps: the first entry at or past 256 is number 1 and the
    // first at or past 512 is number 2, the end of data, so the bytes appended are 2, 1. A jump
    // that no entry reaches, as when only the tables after the data cross a multiple of 256, stays
    // unused.
    std::vector<std::uint8_t> jumpTable(jumps, unusedJump);  // first jump first
    for (std::size_t jump = 0; jump < jumps; ++jump) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i] >= 256 * (jump + 1)) {
                jumpTable[jump] = static_cast<std::uint8_t>(i);
                break;
            }
        }
    }
    row_.insert(row_.end(), jumpTable.rbegin(), jumpTable.rend());
    row_.push_back(static_cast<std::uint8_t>(offsets.size()));
}

}  // namespace velorin::jetwriter
