#pragma once

#include <filesystem>

namespace velorin {

// Compresses the file with the dictzip program into FILE.dz, keeping FILE. Returns false when
// no dictzip program is on the PATH; raises an ExportError when it fails.
bool dictzip(const std::filesystem::path& file);

}  // namespace velorin
