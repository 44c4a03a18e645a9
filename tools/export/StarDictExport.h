#pragma once

#include "tools/export/DictionaryEntries.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace velorin {

struct StarDictExportCount {
    std::size_t written = 0;
    // Headwords StarDict cannot index (longer than 255 bytes or holding a NUL byte).
    std::size_t unindexable = 0;
};

// Writes the entries as the StarDict dictionary NAME.ifo, NAME.idx and NAME.dict into the folder,
// and NAME.dict.dz beside them when the dictzip program is present. An entry without meanings
// is left out: it has no text to show, and an entry of no bytes is one that readers fail on.
StarDictExportCount exportStarDict(DictionaryEntries& entries, const std::filesystem::path& folder,
                                   const std::string& name, std::string_view bookname);

}  // namespace velorin
