#pragma once

#include "store/FileIdentity.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace velorin {

// Structural checks of a Jet database file, made before libmdb follows the same structures.
//
// libmdb follows page numbers, row offsets, lengths and page chains as it finds them in the file.
// A damaged or hostile file can make it read past a page, loop along a chain for ever, end the
// process, allocate without bound or hand out wrong rows. These checks follow what libmdb follows
// for what the store reads, as libmdb follows it: the header, the catalog (its definition, usage
// map, data pages, rows and the property records libmdb parses from them) and, one by one, the
// tables that the store opens. They refuse only what would lead libmdb astray; anything that
// Access writes and libmdb reads safely passes, whatever libmdb does not read is not looked at.
// An encoded database's pages are decrypted as libmdb decrypts them.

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

    // The file as it was opened, to compare with the one that libmdb opens.
    std::optional<FileIdentity> identity() const;

    // The first pages of the definitions of the tables that the catalog names.
    const std::vector<std::uint32_t>& catalogTables() const;

    // Checks the table whose definition starts on `firstPage`: the definition as far as libmdb
    // reads it, its usage maps, and the rows of the data pages that its usage map names. Throws
    // JetFileDamage. The long values of its rows are checked by the reader as it follows them.
    void checkTable(std::uint32_t firstPage);

private:
    class Checker;
    std::unique_ptr<Checker> checker_;
};

// The first damage in the header, the catalog or any table the catalog names, or nothing when
// the file is sound (for tests and diagnostics).
std::optional<std::string> findJetFileDamage(const std::filesystem::path& file);

}  // namespace velorin
