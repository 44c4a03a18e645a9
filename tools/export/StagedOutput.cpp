#include "tools/export/StagedOutput.h"

#include "store/ShellQuoted.h"
#include "tools/export/ExportError.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace velorin {

namespace {

[[noreturn]] void failOn(const std::filesystem::path& path, const std::error_code& error) {
    throw ExportError(error.value(), "cannot write " + shellQuoted(path.native()) + ": " + error.message());
}

}  // namespace

StagedOutput::StagedOutput(std::filesystem::path folder) : folder_(std::move(folder)) {
    if (!std::filesystem::is_directory(folder_)) failOn(folder_, std::make_error_code(std::errc::not_a_directory));
}

StagedOutput::~StagedOutput() {
    std::error_code ignored;
    for (const auto& [temporary, name] : staged_) std::filesystem::remove(temporary, ignored);
}

StagedFile StagedOutput::stage(const std::string& name) {
    // A hidden name, which no dictionary program takes for a dictionary file.
    std::string pattern = (folder_ / ("." + name + ".XXXXXX")).string();
    const int descriptor = mkstemp(pattern.data());
    if (descriptor < 0) failOn(folder_ / name, std::error_code(errno, std::generic_category()));
    // mkstemp makes the file private; a dictionary gets the permissions of any new file.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(descriptor, 0666 & ~mask);
    ::close(descriptor);
    stage(name, pattern);
    return {pattern, folder_ / name};
}

void StagedOutput::stage(const std::string& name, std::filesystem::path temporary) {
    staged_.emplace_back(std::move(temporary), name);
}

void StagedOutput::discard(const std::string& name) {
    std::error_code ignored;
    std::erase_if(staged_, [&](const auto& file) {
        // The comma expression deletes the temporary file of a matching entry and then yields
        // true, so the entry goes even if the deletion fails.
        return file.second == name && (std::filesystem::remove(file.first, ignored), true);
    });
    discarded_.push_back(name);
}

void StagedOutput::commit() {
    std::error_code error;
    for (const std::string& name : discarded_) {
        // Removing a file that is not there is no error, so a discarded name need not exist.
        std::filesystem::remove(folder_ / name, error);
        if (error) failOn(folder_ / name, error);
    }
    while (!staged_.empty()) {
        const auto& [temporary, name] = staged_.front();
        std::filesystem::rename(temporary, folder_ / name, error);
        if (error) failOn(folder_ / name, error);
        // An entry leaves the list only after its rename, so the destructor deletes just the files
        // not yet renamed. The erase comes last because temporary and name refer into the front
        // entry.
        staged_.erase(staged_.begin());
    }
}

}  // namespace velorin
