#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace velorin::check {

class PageReader;
struct CheckedTable;
struct DefinedColumn;
struct DefinedIndex;
struct Field;
struct RowExtent;

// The keys that an index over one whole-number column (Byte, Integer or Long) gives the rows of
// its table, by the place of each row, as the index's leaves give them. A data page written over
// another page of its table leaves rows where the index names others, with other keys, and the
// same number of rows, which the definition's count cannot tell from the sound file; a row that
// holds its key where the index names it is the row the index was written for. A row that moved
// to another page the index names by the slot it left, which points to it: such a row is counted
// with the others but not held against its key.
class IndexedKeys {
public:
    // The keys of the first of the indexes that has one key column, of such a type and size, and
    // an entry for every row, a null key too; null when none has. Throws JetFileDamage when the
    // index's pages or entries are damaged.
    static std::unique_ptr<const IndexedKeys> read(PageReader& file, const CheckedTable& table,
                                                   const std::vector<DefinedIndex>& indexes);

    IndexedKeys(PageReader& file, const CheckedTable& table, const DefinedIndex& index, const DefinedColumn& column);

    // The rows the index names: every live row of its table.
    std::size_t size() const { return entries_.size(); }

    // Whether the index names the live row `row`, in slot `slot` of the data page `pageNumber`, with
    // the key that its fields `present` (on `page`) give it; always, for a row that moved there.
    bool holds(std::uint32_t pageNumber, std::size_t slot, const RowExtent& row, std::span<const std::uint8_t> page,
               const std::vector<Field>& present) const;

private:
    struct Entry {
        std::uint32_t value;  // the key as a number of keySize_ bytes, as the row keeps it
        std::uint8_t slot;
        bool null;
    };

    unsigned column_;
    std::size_t keySize_;
    bool signed_;
    bool ascending_;
    // The entries of the rows of page p, by slot: entries_[pageStarts_[p]] up to entries_[pageStarts_[p + 1]].
    std::vector<std::uint32_t> pageStarts_;
    std::vector<Entry> entries_;
};

}  // namespace velorin::check
