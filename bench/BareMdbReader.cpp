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

    std::vector<MdbColumn*> chosen;
    for (const std::string& name : columns) {
        MdbColumn* found = nullptr;
        for (guint i = 0; i < definition->num_cols && found == nullptr; ++i) {
            auto* column = static_cast<MdbColumn*>(g_ptr_array_index(definition->columns, i));
            if (g_ascii_strcasecmp(column->name, name.c_str()) == 0) found = column;
        }
        if (found == nullptr)
            throw std::runtime_error(std::string("no column ").append(name).append(" in table ").append(tableName));
        chosen.push_back(found);
    }

    // No column is bound: mdb_fetch_row then only cracks the row and notes where each value lies,
    // and each requested value is converted once, by mdb_col_to_string. Bound columns would have
    // every value converted into a temporary string and then printed into its bind buffer, a
    // copy and a length count more per value (about a fifth of libmdb's work on these tables).
    std::vector<std::unique_ptr<char, decltype(&g_free)>> texts;
    std::vector<std::string_view> fields(chosen.size());
    while (mdb_fetch_row(definition.get())) {
        texts.clear();
        for (std::size_t i = 0; i < chosen.size(); ++i) {
            const MdbColumn* column = chosen[i];
            // NULL, or an empty text: an empty text all the same, and one that points somewhere, as
            // a text given on to SQLite without a place would be NULL there.
            fields[i] = "";
            if (column->cur_value_len == 0) continue;
            texts.emplace_back(mdb_col_to_string(handle_, handle_->pg_buf, column->cur_value_start, column->col_type,
                                                 column->cur_value_len),
                               &g_free);
            fields[i] = texts.back().get();
        }
        visit(fields);
    }
}

}  // namespace velorin::bench
