#pragma once

#include "lookup/DictionaryEntries.h"
#include "tools/export/DictionaryInfo.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace velorin {

struct StarDictExportCount {
    std::size_t written = 0;  // articles
    // Headwords StarDict cannot index (longer than 255 bytes or holding a NUL byte).
    std::size_t unindexable = 0;
};

// Writes the entries as the StarDict dictionary NAME.ifo, NAME.idx, NAME.syn (the headwords'
// spellings without accents, when any differ) and NAME.dict.dz into the folder, which must
// exist, or NAME.dict in place of NAME.dict.dz when the dictzip program is absent. An entry
// without meanings is left out: it has no text to show, and an entry of no bytes is one that
// readers fail on. The entries of a headword written in several rows, one after the other, are
// one article, each row's text in turn, as StarDict's readers show one article of a word.
StarDictExportCount exportStarDict(DictionaryEntries& entries, const std::filesystem::path& folder,
                                   const std::string& name, const DictionaryInfo& info);

}  // namespace velorin
