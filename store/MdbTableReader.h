#pragma once

#include "store/FileIdentity.h"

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

// What the store reads from a column: an integer (byte, integer or long) or a text (Text or Memo).
enum class ColumnKind { Integer, Text };

struct ColumnRequest {
    std::string_view name;
    ColumnKind kind;
};

// One value of a row. `text` is UTF-8 and valid only while the row handler runs.
struct FieldValue {
    bool isNull = true;
    std::int64_t integer = 0;
    std::string_view text;
};

// One read-only libmdb handle on a Jet database file, and every check made before libmdb is
// trusted with a structure of the file. All reading of the file goes through this class.
class MdbTableReader {
public:
    using RowHandler = std::function<void(std::span<const FieldValue>)>;

    // Raises StoreError 3024 when the file is missing or not a readable regular file, and 3343
    // when it is not a Jet database. `shownName` is the file name used in error texts.
    MdbTableReader(const std::filesystem::path& file, std::string shownName);
    ~MdbTableReader();
    MdbTableReader(const MdbTableReader&) = delete;
    MdbTableReader& operator=(const MdbTableReader&) = delete;

    // The file's first page: the header, with the fields that libmdb does not decode.
    std::span<const unsigned char> headerPage() const { return headerPage_; }

    // Calls `onRow` for every live row of the table, in the file's row order, with the requested
    // columns' values in the order requested. Raises StoreError 3078 when the table is missing,
    // 3265 when a column is missing and 3343 when a column has another type or the table's
    // structures are damaged.
    void readTable(std::string_view table, std::span<const ColumnRequest> columns, const RowHandler& onRow) const;

private:
    struct Handle;  // libmdb's handle and catalog, kept out of this header

    std::string shownName_;
    // Taken before anything is read, so that a file replaced or rewritten while it is opened is
    // refused instead of reaching libmdb unchecked.
    std::optional<FileIdentity> identity_;
    std::vector<unsigned char> headerPage_;
    std::unique_ptr<Handle> handle_;
};

}  // namespace velorin
