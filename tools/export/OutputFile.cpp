#include "tools/export/OutputFile.h"

#include "store/ShellQuoted.h"
#include "tools/export/ExportError.h"
#include "tools/export/StagedOutput.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace velorin {

OutputFile::OutputFile(const std::filesystem::path& path) : OutputFile(path, path) {}

OutputFile::OutputFile(const StagedFile& file) : OutputFile(file.temporary, file.final) {}

OutputFile::OutputFile(const std::filesystem::path& path, std::filesystem::path shownAs)
    : shownAs_(std::move(shownAs)), file_(std::fopen(path.c_str(), "wb")) {
    if (file_ == nullptr) fail();
    // Large writes, since a million headwords make a dictionary of a hundred megabytes or more.
    std::setvbuf(file_, nullptr, _IOFBF, 1 << 20);
}

OutputFile::~OutputFile() {
    // Reached when close was not called, as after an exception; a failure here goes unreported.
    if (file_ != nullptr) std::fclose(file_);
}

void OutputFile::write(std::string_view bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) fail();
    size_ += bytes.size();
}

void OutputFile::close() {
    std::FILE* file = file_;
    // Cleared before fclose, so that the destructor does not close the file again when fail
    // throws.
    file_ = nullptr;
    if (std::fclose(file) != 0) fail();
}

void OutputFile::fail() const {
    const int number = errno;
    throw ExportError(number, "cannot write " + shellQuoted(shownAs_.native()) + ": " + std::strerror(number));
}

}  // namespace velorin
