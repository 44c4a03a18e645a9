#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velorin {

// Structural checks of a Jet database file, run before libmdb reads it.
//
// libmdb follows page numbers, row offsets, lengths and page chains as it finds them in the file.
// A damaged or hostile file can make it read past a page, loop along a chain for ever, end the
// process or allocate without bound. These checks read every page once and refuse a file whose
// structures point outside the file or outside their page, whose chains loop, or whose counts
// cannot fit in a file of its size.

// A description of the first damage found (for diagnostics and tests, never shown to the user),
// or nothing when the file is sound. A file that cannot be read at all counts as damaged.
std::optional<std::string> findJetFileDamage(const std::filesystem::path& file);

// Raises StoreError 3343 "Unrecognized database format 'NAME'." when the file is damaged.
void checkJetFile(const std::filesystem::path& file, std::string_view shownName);

}  // namespace velorin
