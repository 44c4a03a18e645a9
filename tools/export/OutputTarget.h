#pragma once

#include <filesystem>

namespace velorin {

// What OUTPUT names once its symbolic links are followed: the user's path is theirs, so a link
// stays a link and its target is written, a pipe or a terminal is written to as it is, and no
// folder above OUTPUT is ever made.
struct OutputTarget {
    enum class Kind {
        Missing,  // nothing there yet, in a folder that exists
        File,     // a regular file, which the export may replace
        Folder,
        Stream,   // a pipe or a character device, written to directly
        Refused,  // a socket or a block device
    };

    std::filesystem::path path;  // OUTPUT with every symbolic link followed
    Kind kind = Kind::Missing;

    // Follows the links of OUTPUT. Raises an ExportError that names OUTPUT when a link loops or
    // when the folder that would hold a missing OUTPUT does not exist (naming that folder).
    static OutputTarget of(const std::filesystem::path& output);
};

// The folder OUTPUT for a dictionary of several files: OUTPUT itself when it is a folder (or a
// link to one), made when it is missing; any other kind raises an ExportError.
std::filesystem::path outputFolder(const std::filesystem::path& output);

}  // namespace velorin
