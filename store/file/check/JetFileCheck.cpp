#include "store/file/check/JetFileCheck.h"

#include "jet/JetFormat.h"
#include "jet/LittleEndian.h"
#include "store/file/check/Catalog.h"
#include "store/file/check/CheckedTable.h"
#include "store/file/check/PageReader.h"
#include "store/file/check/Require.h"
#include "store/file/check/RowCracker.h"
#include "store/file/check/TableDefinitionCheck.h"
#include "store/file/check/TableRowsCheck.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velorin {

// The checks of one file through one stream: the header as the file opens, then the catalog,
// definitions and rows as they are asked for.
class JetFileCheck::Checker {
public:
    explicit Checker(const std::filesystem::path& path, check::KeepPages keep = check::KeepPages::No)
        : file_(path, keep), cracker_(file_.format()) {}

    const check::PageReader& file() const { return file_; }
    const std::vector<std::uint32_t>& catalogTables() const { return catalog_.tables(); }

    void checkCatalog() {
        // The columns are checked before the rows, because checkRow recognizes fields by column
        // name. Passing catalog_ lets the row walk fill in the tables.
        const check::CheckedTable catalog = definition(jet::catalogPage);
        check::CatalogEntries::checkColumns(catalog);
        check::checkTableRows(file_, &cracker_, catalog, 0, catalog.pages.size(), &catalog_);
    }

    check::CheckedTable definition(std::uint32_t firstPage) {
        // For other tables the answer comes from the catalog's rows, so checkCatalog must have
        // run. The catalog itself is named apart, since its definition is needed before any row is
        // known.
        const bool rowCountKept = firstPage == jet::catalogPage || !catalog_.isSystemTable(firstPage);
        return check::checkTableDefinition(file_, firstPage, rowCountKept);
    }

    std::uint64_t checkRows(const check::CheckedTable& table, std::size_t first, std::size_t end, RowFields fields) {
        return check::checkTableRows(file_, fields == RowFields::Checked ? &cracker_ : nullptr, table, first, end,
                                     nullptr);
    }

private:
    // Must stay declared before cracker_, which is built from this reader's format.
    check::PageReader file_;
    check::RowCracker cracker_;
    check::CatalogEntries catalog_;
};

JetFileCheck::JetFileCheck(const std::filesystem::path& file)
    : file_(file), checker_(std::make_unique<Checker>(file, check::KeepPages::ForLibmdb)) {
    checker_->checkCatalog();
}

JetFileCheck::~JetFileCheck() = default;

std::optional<FileIdentity> JetFileCheck::identity() const { return checker_->file().identity(); }

const std::vector<std::uint8_t>& JetFileCheck::headerPage() const { return checker_->file().headerPage(); }

std::filesystem::path JetFileCheck::libmdbFile() const { return checker_->file().keptPages()->path(); }

int JetFileCheck::descriptor() const { return checker_->file().descriptor(); }

bool JetFileCheck::unchanged() const { return checker_->file().unchanged(); }

const std::vector<std::uint32_t>& JetFileCheck::catalogTables() const { return checker_->catalogTables(); }

const std::vector<std::uint32_t>& JetFileCheck::Table::pages() const { return checked_->pages; }

JetFileCheck::Table JetFileCheck::checkDefinition(std::uint32_t firstPage) {
    // Copies of the Table share this one definition, and with it the tally of live rows that parts
    // add to.
    return Table(std::make_shared<const check::CheckedTable>(checker_->definition(firstPage)));
}

std::uint64_t JetFileCheck::checkRows(const Table& table, std::size_t first, std::size_t end, RowFields fields) const {
    Checker part(file_);
    check::require(part.file().identity() == identity(), "the file changed after it was opened");
    return part.checkRows(*table.checked_, first, end, fields);
}

bool isLongValuePage(std::span<const std::uint8_t> page) {
    // The size test comes first, so that neither the type byte nor the four owner bytes are read
    // past a short page.
    return page.size() >= jet::ownerOffset + 4 && page[0] == jet::dataPageType &&
           jet::read32(page, jet::ownerOffset) == jet::longValueOwner;
}

std::optional<std::string> findJetFileDamage(const std::filesystem::path& file) {
    try {
        JetFileCheck check(file);
        for (const std::uint32_t firstPage : check.catalogTables()) {
            const JetFileCheck::Table table = check.checkDefinition(firstPage);
            check.checkRows(table, 0, table.pages().size());
        }
        return std::nullopt;
    } catch (const JetFileDamage& damage) {
        // Only JetFileDamage becomes a result; other exceptions pass on to the caller.
        return damage.what();
    }
}

}  // namespace velorin
