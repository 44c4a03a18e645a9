#include "tools/export/OutputTarget.h"

#include "store/ShellQuoted.h"
#include "tools/export/ExportError.h"

#include <cerrno>
#include <string>
#include <system_error>

namespace velorin {

namespace fs = std::filesystem;

namespace {

// As the system's own path lookup gives up.
constexpr int mostLinks = 40;

[[noreturn]] void cannotWrite(const fs::path& output, int number, const std::string& why) {
    throw ExportError(number, "cannot write " + shellQuoted(output.native()) + ": " + why);
}

OutputTarget::Kind kindOf(const fs::file_status& status) {
    switch (status.type()) {
    case fs::file_type::not_found:
        return OutputTarget::Kind::Missing;
    case fs::file_type::regular:
        return OutputTarget::Kind::File;
    case fs::file_type::directory:
        return OutputTarget::Kind::Folder;
    case fs::file_type::fifo:
    case fs::file_type::character:
        return OutputTarget::Kind::Stream;
    // A status that could not be determined, for example for lack of permission, lands here too,
    // so it is never mistaken for Missing.
    default:
        return OutputTarget::Kind::Refused;
    }
}

}  // namespace

OutputTarget OutputTarget::of(const fs::path& output) {
    fs::path path = output;
    std::error_code error;
    for (int links = 0; fs::is_symlink(fs::symlink_status(path, error)); ++links) {
        if (links == mostLinks) cannotWrite(output, ELOOP, std::error_code(ELOOP, std::generic_category()).message());
        const fs::path target = fs::read_symlink(path, error);
        if (error) cannotWrite(output, error.value(), error.message());
        path = target.is_absolute() ? target : path.parent_path() / target;
    }

    OutputTarget found{path, kindOf(fs::status(path, error))};
    if (found.kind == Kind::Missing) {
        const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
        const fs::file_status status = fs::status(folder, error);
        if (!fs::exists(status))
            cannotWrite(output, ENOENT, "the folder " + shellQuoted(folder.native()) + " does not exist");
        if (!fs::is_directory(status)) cannotWrite(output, ENOTDIR, shellQuoted(folder.native()) + " is not a folder");
    }
    return found;
}

OutputFolder::OutputFolder(const fs::path& output) {
    const OutputTarget target = OutputTarget::of(output);
    path_ = target.path;
    if (target.kind == OutputTarget::Kind::Folder) return;
    if (target.kind != OutputTarget::Kind::Missing)
        cannotWrite(output, ENOTDIR, std::error_code(ENOTDIR, std::generic_category()).message());
    std::error_code error;
    made_ = fs::create_directory(path_, error);
    if (error) cannotWrite(output, error.value(), error.message());
}

OutputFolder::~OutputFolder() {
    // Only while empty: whatever someone else put there meanwhile stays.
    std::error_code ignored;
    if (made_) fs::remove(path_, ignored);
}

}  // namespace velorin
