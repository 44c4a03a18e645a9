#pragma once

#include "tools/jetwriter/JetDatabase.h"
#include "tools/jetwriter/WriteError.h"

#include <filesystem>

namespace velorin::jetwriter {

// Writes the database as an Access 2000 file (Jet 4, 4096-byte pages) at `path`, replacing any
// file there. The file is written beside the target under a temporary name and renamed into place
// once complete, so a failure leaves no partial output. Throws WriteError, naming the table, row
// and column of a value that does not fit.
void writeDatabase(const DatabaseDef& database, const std::filesystem::path& path);

}  // namespace velorin::jetwriter
