#pragma once

#include <filesystem>
#include <string>

namespace velorin {

// Compresses the file with the dictzip program into FILE.dz, keeping FILE. Returns false when
// no dictzip program is on the PATH; raises an ExportError when it fails.
bool dictzip(const std::filesystem::path& file);

class StagedOutput;

// Stages the text file DICT_NAME (staged at TEXT) compressed as DICT_NAME.dz in its place where
// dictzip is installed. Without dictzip the plain text stays, and an earlier export's compressed
// file goes, since readers would take it before the new text.
void stageCompressedText(StagedOutput& output, const std::string& dictName, const std::filesystem::path& text);

}  // namespace velorin
