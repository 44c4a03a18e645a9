#pragma once

#include "jet/JetFormat.h"
#include "store/file/check/CheckedTable.h"
#include "store/file/check/PageReader.h"
#include "store/file/check/Require.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace velorin::check {

// A table definition as one run of bytes, as libmdb reads it: it starts on its first page and
// goes on after the header of each following page of its chain. Pages are read only as far as
// the bytes asked for reach, since libmdb goes no further.
class DefinitionChain {
public:
    DefinitionChain(PageReader& file, std::uint32_t firstPage);

    const std::string& where() const { return where_; }

    // The definition's first `size` bytes; refuses a definition that ends before them, and a
    // chain that loops, grows too long or leaves the file or the table pages.
    const Bytes& bytes(std::uint64_t size);

    // The column entries and the names after them, sorted by column number as libmdb keeps them.
    std::vector<DefinedColumn> columns();

    // The blocks of the real indexes, which follow the column names: after columns().
    std::vector<DefinedIndex> realIndexes();

private:
    PageReader& file_;
    const jet::Format& format_;
    std::string where_;
    std::uint32_t next_;
    std::set<std::uint32_t> seen_;
    Bytes bytes_;
    std::uint64_t namesEnd_ = 0;
};

}  // namespace velorin::check
