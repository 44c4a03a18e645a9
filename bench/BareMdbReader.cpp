#include "bench/BareMdbReader.h"

#include <memory>
#include <stdexcept>

namespace velorin::bench {

BareMdbReader::BareMdbReader(const std::filesystem::path& file)
    : handle_(mdb_open(file.c_str(), MDB_NOFLAGS)), file_(file) {
    if (handle_ == nullptr) throw std::runtime_error("libmdb cannot open " + file.string());
    if (mdb_read_catalog(handle_, MDB_TABLE) == nullptr) {
        mdb_close(handle_);
        throw std::runtime_error("libmdb cannot read the catalog of " + file.string());
    }
}

BareMdbReader::~BareMdbReader() { mdb_close(handle_); }

void BareMdbReader::forEachRow(std::string_view table, const std::vector<std::string>& columns,
                               const RowVisitor& visit) {
    std::string tableName(table);
    const std::unique_ptr<MdbTableDef, decltype(&mdb_free_tabledef)> definition(
        mdb_read_table_by_name(handle_, tableName.data(), MDB_TABLE), &mdb_free_tabledef);
    if (!definition) throw std::runtime_error("no table " + tableName + " in " + file_.string());
    mdb_read_columns(definition.get());
    mdb_rewind_table(definition.get());

    std::vector<std::vector<char>> buffers(columns.size(), std::vector<char>(handle_->bind_size));
    std::vector<int> lengths(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i) {
        std::string columnName = columns[i];
        if (mdb_bind_column_by_name(definition.get(), columnName.data(), buffers[i].data(), &lengths[i]) == -1)
            throw std::runtime_error(
                std::string("no column ").append(columnName).append(" in table ").append(tableName));
    }

    std::vector<std::string_view> fields(columns.size());
    while (mdb_fetch_row(definition.get())) {
        for (std::size_t i = 0; i < columns.size(); ++i)
            fields[i] = std::string_view(buffers[i].data(), static_cast<std::size_t>(lengths[i]));
        visit(fields);
    }
}

}  // namespace velorin::bench
