#pragma once

#include <filesystem>
#include <string>

namespace velorin {

// The name of a database file in the store's errors: absolute and lexically normal, as Access
// names a file, so that every error tells the folder too. The file as given when the working
// directory is gone.
std::filesystem::path shownNameOf(const std::filesystem::path& file);

// Raises StoreError 3024 when the file is missing, and 3051 when it is there but cannot be
// opened for reading or is no regular file (a folder, a device or a pipe, which is never opened,
// so that a pipe without a writer cannot block the open).
void requireReadableFile(const std::filesystem::path& file, const std::string& shownName);

}  // namespace velorin
