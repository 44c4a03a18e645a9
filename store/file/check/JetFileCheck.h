#pragma once

#include "store/file/FileIdentity.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace velorin {

namespace check {
struct CheckedTable;
}  // namespace check

// Structural checks of a Jet database file, made before libmdb follows the same structures.
//
// libmdb follows page numbers, row offsets, lengths and page chains as it finds them in the file.
// A damaged or hostile file can make it read past a page, loop along a chain for ever, end the
// process, allocate without bound or hand out wrong rows. These checks follow what libmdb follows
// for what the store reads, as libmdb follows it: the header, the catalog (its definition, usage
// map, data pages, rows and the property records libmdb parses from them) and, one by one, the
// tables that the store opens. They refuse what would lead libmdb astray, what would make it
// complain onto the process's stdout or stderr, and a table whose mapped pages hold other live
// rows than its definition counts (libmdb passes over a page of the wrong type or owner, so rows
// would be lost or doubled without a word), a definition whose columns contradict each other
// about where a row keeps their fields, and rows that are not where the table's index names them
// with their keys; anything that Access writes and libmdb reads safely and quietly passes,
// whatever libmdb does not read is not looked at, but for the index. An encoded database's pages
// are decrypted as libmdb decrypts them.
//
// libmdb reads the structures it reads (the header, the catalog, the definitions of the tables)
// from the pages the check read, as the check read them (check/CheckedPages.h), and never from
// the file itself: a file that changes meanwhile cannot lead it to a byte the check did not see.

// The first damage found: its description is for diagnostics and tests, never shown to the user.
class JetFileDamage : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JetFileCheck {
public:
    // Opens the file and checks its header and its catalog. Throws JetFileDamage, also when the
    // file cannot be read at all.
    explicit JetFileCheck(const std::filesystem::path& file);
    ~JetFileCheck();
    JetFileCheck(const JetFileCheck&) = delete;
    JetFileCheck& operator=(const JetFileCheck&) = delete;

    // The file as it was opened, to compare with the one named by its path.
    std::optional<FileIdentity> identity() const;

    // The file's first page as the check read it.
    const std::vector<std::uint8_t>& headerPage() const;

    // The name under which libmdb opens the pages that the check read, and which it reads instead
    // of the file (check/CheckedPages.h). The pages of the tables that the check checks later are
    // added as it checks their definitions, before libmdb reads them.
    std::filesystem::path libmdbFile() const;

    // The very file that was opened and checked, open for reading, whatever becomes of its name
    // meanwhile: for reading the data pages of its tables.
    int descriptor() const;
    // Whether nothing wrote the file since it was opened: a reader that read rows from it asks
    // after it read them, since the check of the rows before could not see a change that came
    // while they were read.
    bool unchanged() const;

    // The first pages of the definitions of the tables that the catalog names.
    const std::vector<std::uint32_t>& catalogTables() const;

    // A table whose definition and usage maps passed the checks, and the pages that its usage
    // map names, in the order libmdb reads them. Its rows are checked part by part.
    class Table {
    public:
        const std::vector<std::uint32_t>& pages() const;
        // Its columns as the checks read them, for cracking its rows.
        const check::CheckedTable& definition() const { return *checked_; }

    private:
        friend class JetFileCheck;
        explicit Table(std::shared_ptr<const check::CheckedTable> checked) : checked_(std::move(checked)) {}
        std::shared_ptr<const check::CheckedTable> checked_;
    };

    // Checks the definition of the table that starts on `firstPage`, as far as libmdb reads it,
    // and its usage maps. Throws JetFileDamage.
    Table checkDefinition(std::uint32_t firstPage);

    // Checks the rows of the table's data pages from `first` up to, not including, `end` (places
    // in its list of pages). Reads the file through a stream of its own, so that several threads
    // may check parts of tables at once. The call that checks the last page of the table not yet
    // checked compares the live rows of all its pages with the definition's count. Throws
    // JetFileDamage, also when the file is no longer the one opened. The long values of the rows
    // are checked by the reader as it follows them. Returns the live rows found on those pages.
    // With `RowFields::CheckedByTheReader` each row's fields are left to the reader, which reads
    // the rows right after and cracks every one with the same cracker (check/RowCracker.h),
    // refusing what this check would.
    enum class RowFields { Checked, CheckedByTheReader };
    std::uint64_t checkRows(const Table& table, std::size_t first, std::size_t end,
                            RowFields fields = RowFields::Checked) const;

private:
    class Checker;
    std::filesystem::path file_;
    std::unique_ptr<Checker> checker_;
};

// Whether a page, decrypted, holds long values (Memo and OLE data too long for their rows): a data
// page that names no table but carries "LVAL" in its place.
bool isLongValuePage(std::span<const std::uint8_t> page);

// The first damage in the header, the catalog or any table the catalog names, or nothing when
// the file is sound (for tests and diagnostics).
std::optional<std::string> findJetFileDamage(const std::filesystem::path& file);

}  // namespace velorin
