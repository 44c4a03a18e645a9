#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace velorin {

// A file of an export while it is written: under its temporary name, and the name it gets at
// commit, by which errors name it.
struct StagedFile {
    std::filesystem::path temporary;
    std::filesystem::path final;
};

// The files of one export, written in their folder under temporary names and given their own
// names only when every one is complete, so that a failed export leaves no half dictionary and
// keeps an earlier one whole. Temporary files not committed are removed.
class StagedOutput {
public:
    // The folder must exist.
    explicit StagedOutput(std::filesystem::path folder);
    ~StagedOutput();
    StagedOutput(const StagedOutput&) = delete;
    StagedOutput& operator=(const StagedOutput&) = delete;

    // A new empty temporary file in the folder that becomes the file `name` at commit.
    StagedFile stage(const std::string& name);
    // The same for a temporary file that some other program is going to write.
    void stage(const std::string& name, std::filesystem::path temporary);
    // A file `name` that must not be in the folder after the commit: neither one from an earlier
    // export nor one staged under that name, whose temporary file goes at once.
    void discard(const std::string& name);

    const std::filesystem::path& folder() const { return folder_; }

    // Removes the discarded files, then gives each staged file its name, in the order staged.
    void commit();

private:
    std::filesystem::path folder_;
    std::vector<std::pair<std::filesystem::path, std::string>> staged_;  // temporary file, name
    std::vector<std::string> discarded_;
};

}  // namespace velorin
