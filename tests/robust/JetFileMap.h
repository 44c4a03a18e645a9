#pragma once

#include "jet/JetFormat.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace velorin::testing {

// The places of the structures of a sound Jet 4 file, as byte offsets into the file, so that a
// test can damage one structure precisely. Tables are found through libmdb's catalog. The bytes
// of an encoded file are shown decrypted; `stored` encrypts them again, damaged or not.
class JetFileMap {
public:
    static constexpr std::size_t pageSize = jet::jet4Format.pageSize;

    explicit JetFileMap(const std::filesystem::path& file);

    std::size_t pageCount() const { return bytes_.size() / pageSize; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    // The bytes as the file stores them: encrypted with the file's key when it is encoded. A
    // trailing part of a page is encrypted as the start of that page would be.
    std::vector<std::uint8_t> stored(std::vector<std::uint8_t> bytes) const;

    std::uint32_t tableDefinitionPage(std::string_view table) const;
    // The data pages of the table, in file order.
    std::vector<std::uint32_t> dataPages(std::string_view table) const;
    // The pages that hold long values (Memo texts too long for their row).
    std::vector<std::uint32_t> longValuePages() const;

    static std::uint64_t pageOffset(std::uint32_t page) { return std::uint64_t{page} * pageSize; }
    // The entry of a row in its page's row offset table.
    static std::uint64_t rowOffsetEntry(std::uint32_t page, std::size_t row);
    // Where a row's bytes begin.
    std::uint64_t rowStart(std::uint32_t page, std::size_t row) const;
    // Where the row that holds the table's usage map begins.
    std::uint64_t usageMapRow(std::string_view table) const;
    // Where the entry of the table's column begins in its definition (jet::Format::column), which
    // must lie on the definition's first page.
    std::uint64_t columnEntry(std::string_view table, std::string_view column) const;
    // Where the catalog's row for the table begins; its Id (the definition's page) follows the
    // 2-byte column count.
    std::uint64_t catalogRow(std::string_view table) const;
    // The link (pointer to the next row) of a long value row that continues on another page.
    std::uint64_t chainedLongValueLink() const;
    // Where the 12-byte header of the Memo value stored in its row that holds `text` begins; the
    // text is given as Jet 4 stores it compressed, one byte a character.
    std::uint64_t inlineMemoHeader(std::string_view text) const;

    std::uint16_t read16(std::uint64_t offset) const;
    std::uint32_t read32(std::uint64_t offset) const;

private:
    std::vector<std::uint8_t> bytes_;
    std::filesystem::path file_;
    std::uint32_t encodingKey_;
};

}  // namespace velorin::testing
