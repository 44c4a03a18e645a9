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
// link to one), made when it is missing; any other kind raises an ExportError. A folder made
// here goes again with this object unless kept, so that a failed export leaves nothing behind
// that was not there before.
class OutputFolder {
public:
    explicit OutputFolder(const std::filesystem::path& output);
    ~OutputFolder();
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Once the export is complete.
    void keep() { made_ = false; }

private:
    std::filesystem::path path_;
    bool made_ = false;
};

}  // namespace velorin
