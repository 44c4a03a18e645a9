#pragma once

#include <filesystem>

namespace velorin {

// The dictionary file a tool is to read, given as on its command line (or the default name),
// made absolute, so that every message names it with its folder. A file that exists but cannot
// be read, or a folder or anything else but a regular file of that name, raises Access's StoreError 3051; a missing
// file is left to the store, which reports it as 3024.
std::filesystem::path readableDatabaseFile(const std::filesystem::path& given);

}  // namespace velorin
