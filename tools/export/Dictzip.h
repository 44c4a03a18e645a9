#pragma once

#include <filesystem>
#include <string>

namespace velorin {

// Compresses the file with the dictzip program into FILE.dz, keeping FILE. Returns false when
// no dictzip program is on the PATH; raises an ExportError that names the file as `shownAs`
// when it fails, with the reason dictzip gave, which is kept from standard error.
bool dictzip(const std::filesystem::path& file, const std::filesystem::path& shownAs);

class StagedOutput;
struct StagedFile;

// Stages the text file DICT_NAME (staged at TEXT) compressed as DICT_NAME.dz in its place where
// dictzip is installed. Without dictzip the plain text stays, and an earlier export's compressed
// file goes, since readers would take it before the new text.
void stageCompressedText(StagedOutput& output, const std::string& dictName, const StagedFile& text);

}  // namespace velorin
