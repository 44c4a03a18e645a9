#pragma once

// clang-format off
#include <glib.h>
#include <mdbtools.h>
// clang-format on

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velorin::bench {

// A Jet database file read through libmdb alone, with nothing on top: the floor that the
// store's `open` is compared with, and the source of the rows the other engines are loaded from.
class BareMdbReader {
public:
    explicit BareMdbReader(const std::filesystem::path& file);
    ~BareMdbReader();
    BareMdbReader(const BareMdbReader&) = delete;
    BareMdbReader& operator=(const BareMdbReader&) = delete;

    using RowVisitor = std::function<void(std::span<const std::string_view> fields)>;

    // Calls `visit` for every row of the table in file order, with the named columns' values as
    // UTF-8 text (NULL as empty text). The views are valid only during the call.
    void forEachRow(std::string_view table, const std::vector<std::string>& columns, const RowVisitor& visit);

private:
    MdbHandle* handle_;
    std::filesystem::path file_;
};

}  // namespace velorin::bench
