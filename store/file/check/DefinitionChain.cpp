#include "store/file/check/DefinitionChain.h"

#include "jet/ColumnTypes.h"

#include <algorithm>

namespace velorin::check {
namespace {

constexpr std::size_t maxColumns = 256;         // more than Access allows (255)
constexpr std::size_t maxTableChainPages = 64;  // far more than the largest table definition needs

}  // namespace

DefinitionChain::DefinitionChain(PageReader& file, std::uint32_t firstPage)
    : file_(file),
      format_(file.format()),
      where_("table definition at page " + std::to_string(firstPage)),
      next_(firstPage) {}

const Bytes& DefinitionChain::bytes(std::uint64_t size) {
    while (bytes_.size() < size) {
        // A next page of 0 ends the chain, except before the first page, when next_ is still the
        // page the caller gave.
        require(next_ != 0 || bytes_.empty(), [&] { return where_ + " ends within its column entries or names"; });
        // Noted before the page is read, so a chain that returns to an earlier page stops here
        // instead of growing the buffer again.
        require(seen_.insert(next_).second, where_ + ": its page chain loops");
        require(seen_.size() <= maxTableChainPages, where_ + ": its page chain is too long");
        require(file_.contains(next_), where_ + ": its next page lies past the end of the file");
        const Bytes page = file_.read(next_);
        require(page[0] == jet::tableDefinitionPageType,
                [&] { return where_ + ": page " + std::to_string(next_) + " is not a table page"; });
        next_ = read32(page, jet::nextDefinitionPageOffset);
        // The first page goes in whole and later ones without their header, so offsets run on
        // across page borders.
        bytes_.insert(
            bytes_.end(),
            page.begin() + static_cast<std::ptrdiff_t>(bytes_.empty() ? 0 : jet::definitionContinuationHeader),
            page.end());
    }
    return bytes_;
}

std::vector<DefinedColumn> DefinitionChain::columns() {
    const jet::ColumnEntryOffsets& at = format_.column;
    const std::size_t countSize = format_.countSize;
    const std::size_t count = read16(bytes_, format_.table.columnCount);
    require(count <= maxColumns, where_ + ": too many columns");
    const std::uint64_t realIndexes = read32(bytes_, format_.table.realIndexCount);
    std::uint64_t entry = format_.table.entries + realIndexes * format_.table.realIndexEntrySize;
    std::uint64_t name = entry + count * at.entrySize;
    std::vector<DefinedColumn> columns;
    for (std::size_t column = 0; column < count; ++column, entry += at.entrySize) {
        const Bytes& definition = bytes(std::max(entry + at.entrySize, name + countSize));
        const std::size_t nameLength = countSize == 2 ? read16(definition, name) : definition[name];
        name += countSize;
        bytes(name + nameLength);
        std::string text;
        for (std::uint64_t i = name; i < name + nameLength; i += countSize)
            text.push_back(static_cast<char>(bytes_[i]));
        name += nameLength;
        columns.push_back({bytes_[entry], bytes_[entry + at.number], read16(bytes_, entry + at.varIndex),
                           (bytes_[entry + at.flags] & jet::fixedLengthFlag) != 0,
                           read16(bytes_, entry + at.fixedOffset),
                           // libmdb keeps a Yes/No value in the null mask alone
                           bytes_[entry] == jet::booleanType ? 0u : read16(bytes_, entry + at.size), std::move(text)});
    }
    namesEnd_ = name;
    // libmdb keeps them in the order of their numbers, and cracks a row's fixed fields in it.
    std::stable_sort(columns.begin(), columns.end(),
                     [](const DefinedColumn& a, const DefinedColumn& b) { return a.number < b.number; });
    return columns;
}

std::vector<DefinedIndex> DefinitionChain::realIndexes() {
    const jet::RealIndexOffsets& at = format_.realIndex;
    const std::uint64_t count = read32(bytes_, format_.table.realIndexCount);
    std::vector<DefinedIndex> indexes;
    for (std::uint64_t index = 0, block = namesEnd_; index < count; ++index, block += at.blockSize) {
        const Bytes& definition = bytes(block + at.blockSize);
        DefinedIndex& defined = indexes.emplace_back(
            DefinedIndex{{}, read32(definition, block + at.rootPage), definition[block + at.flags]});
        for (std::size_t key = 0; key < jet::indexKeyColumns; ++key) {
            const std::uint64_t place = block + at.keyColumns + key * jet::indexKeyColumnSize;
            const std::uint16_t number = read16(definition, place);
            if (number != jet::noIndexKeyColumn)
                defined.keys.push_back({number, definition[place + 2] != jet::descendingKeyColumn});
        }
    }
    return indexes;
}

}  // namespace velorin::check
