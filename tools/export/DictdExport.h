#pragma once

#include "lookup/DictionaryEntries.h"
#include "tools/export/DictionaryInfo.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace velorin {

struct DictdExportCount {
    std::size_t written = 0;
    // Headwords holding a tab or a line break, which a dictd index line cannot hold.
    std::size_t unindexable = 0;
};

// Writes the entries as the dictd dictionary NAME.index and NAME.dict.dz into the folder, which
// must exist, or NAME.dict in place of NAME.dict.dz when the dictzip program is absent. The
// database's own entries (00-database-short, -info, -url, -utf8, -allchars) come first in the
// text, as dictfmt writes them. Each entry's text is its headword on a line, then the meanings
// as in StarDict. An entry without meanings is left out.
DictdExportCount exportDictd(DictionaryEntries& entries, const std::filesystem::path& folder, const std::string& name,
                             const DictionaryInfo& info);

}  // namespace velorin
