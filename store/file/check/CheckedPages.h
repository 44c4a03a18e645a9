#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace velorin::check {

// The pages that the check read of the structures libmdb reads after it (the header, the catalog,
// the table definitions and their maps), each as the file held it when the check read it, in a
// file of their own in memory, as long as the database file and at the same places. libmdb opens
// this file instead of the database file: it then reads no byte that the check did not read,
// whatever becomes of the database file meanwhile (truncated, rewritten, removed), so that it has
// nothing to complain of onto stderr and nothing to follow that the check did not follow. A page
// the check never read reads as zeros.
class CheckedPages {
public:
    // Throws JetFileDamage when the system gives no file in memory.
    CheckedPages(std::uint64_t fileSize, std::size_t pageSize);
    ~CheckedPages();
    CheckedPages(const CheckedPages&) = delete;
    CheckedPages& operator=(const CheckedPages&) = delete;

    bool holds(std::uint64_t pageNumber) const { return pageNumber < kept_.size() && kept_[pageNumber]; }
    // The page as it was kept, stored bytes (encrypted, in an encoded database) as the file held them.
    void copy(std::uint64_t pageNumber, std::span<std::uint8_t> page) const;
    // Keeps the stored bytes of a page not kept before.
    void keep(std::uint64_t pageNumber, std::span<const std::uint8_t> page);

    // A name under which libmdb opens the kept pages.
    std::filesystem::path path() const;

private:
    int descriptor_;
    std::size_t pageSize_;
    std::vector<bool> kept_;
};

}  // namespace velorin::check
