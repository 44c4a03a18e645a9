#pragma once

#include "store/file/FileIdentity.h"
#include "store/file/check/JetFileCheck.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velorin {

// What the store reads from a column: a number of any size (Byte, Integer, Long, Single, Double,
// Decimal or Currency) or a text (Text or Memo).
enum class ColumnKind { Number, Text };

struct ColumnRequest {
    std::string_view name;
    ColumnKind kind;
};

// One value of a row. A number is the double nearest to it (see JetNumber.h); `text` is UTF-8
// and valid only while the row handler runs.
struct FieldValue {
    bool isNull = true;
    double number = 0;
    std::string_view text;
    // Every character of the text lies below U+0300, so that it is in NFC as it stands; false
    // where that is not known.
    bool textBelowU0300 = false;
};

class LongValueBudget;

// One read-only libmdb handle on a Jet database file, and every check made before libmdb is
// trusted with a structure of the file. All reading of the file goes through this class.
//
// A table is read in parts: `findTable` lists its data pages, and each part, a run of those pages,
// may be read through a handle of its own. libmdb keeps its state in the handle (page buffers,
// stream, iconv descriptors, catalog) and in thread-local options, so handles on different
// threads read at the same time; one handle serves one thread at a time.
class MdbTableReader {
public:
    using RowHandler = std::function<void(std::span<const FieldValue>)>;
    using RowCountHandler = std::function<void(std::size_t rows)>;

    // A table found in the catalog with the requested columns, its definition checked, and the
    // pages of its usage map in the order libmdb's scan reads them.
    class Table {
    public:
        Table(std::string name, std::span<const ColumnRequest> columns, JetFileCheck::Table checked,
              std::uintmax_t longValueBudget);
        ~Table();
        Table(Table&&) noexcept;
        Table& operator=(Table&&) noexcept;

        std::size_t pageCount() const;

    private:
        friend class MdbTableReader;

        std::string name_;
        std::vector<ColumnRequest> columns_;
        JetFileCheck::Table checked_;  // its definition and usage map, and the pages it names
        // Shared by the parts of the table, which may be read at the same time.
        std::unique_ptr<LongValueBudget> budget_;
    };

    // Raises StoreError 3024 when the file is missing, 3051 when it cannot be read or is no
    // regular file, and 3343 when it is not a Jet database or fails a check. `shownName` is the file name used in error
    // texts.
    MdbTableReader(const std::filesystem::path& file, const std::string& shownName);
    ~MdbTableReader();
    MdbTableReader(MdbTableReader&&) noexcept;
    MdbTableReader& operator=(MdbTableReader&&) noexcept;
    MdbTableReader(const MdbTableReader&) = delete;
    MdbTableReader& operator=(const MdbTableReader&) = delete;

    // Another handle on the same checked file, for another thread. Raises 3343 when the file is no
    // longer the one that was checked.
    MdbTableReader anotherHandle() const;

    // The file's first page: the header, with the fields that libmdb does not decode.
    std::span<const unsigned char> headerPage() const { return headerPage_; }

    // Raises StoreError 3078 when the table is missing, 3265 when a column is missing and 3343
    // when a column has another type or the table's structures are damaged.
    Table findTable(std::string_view table, std::span<const ColumnRequest> columns) const;

    // Calls `onRow` for every live row on the table's data pages from `firstPage` up to, not
    // including, `endPage` (places in its list of pages), in the file's row order, with the
    // requested columns' values in the order requested. The table may have been found through
    // another handle. Before the first row, calls `onRowCount` (when given) with the number of live
    // rows that the checks found on those pages, which `onRow` is called for at most: room for
    // them can be made at once. Raises StoreError 3343 when the rows are damaged, a page cannot
    // be read, or the file changed while they were read.
    void readRows(const Table& table, std::size_t firstPage, std::size_t endPage, const RowHandler& onRow,
                  const RowCountHandler& onRowCount = nullptr) const;

private:
    struct Handle;  // libmdb's handle and catalog, kept out of this header

    struct CheckedFile;  // what the checks found, before any handle was opened
    static CheckedFile checkFile(const std::filesystem::path& file, const std::string& shownName);
    MdbTableReader(std::filesystem::path file, std::string shownName, CheckedFile checked);

    std::filesystem::path file_;
    std::string shownName_;
    // Taken before anything is read, so that a file replaced or rewritten while it is opened is
    // refused instead of reaching libmdb unchecked.
    std::optional<FileIdentity> identity_;
    std::vector<unsigned char> headerPage_;
    std::unique_ptr<Handle> handle_;
};

}  // namespace velorin
