/*
 * Runs the export tool, the lookup tool and sdcv as separate processes inside one temporary
 * folder. The constructor makes the subfolders first; the dictionary and the credential are then
 * put where the runs are pointed. Every run shares the same working and settings directories, so
 * what one run leaves there is visible to the next.
 */
#include "Workspace.h"

#include "tests/support/ProgramSettings.h"
#include "tests/support/TestDatabase.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace velorin::testing {

namespace fs = std::filesystem;

std::optional<fs::path> findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    // An unset PATH becomes an empty list, so the loop is skipped and nothing is found.
    std::string_view folders = path != nullptr ? path : "";
    while (!folders.empty()) {
        const std::size_t end = folders.find(':');
        // For the last folder `end` is npos, and substr then takes all that is left.
        const fs::path candidate = fs::path(folders.substr(0, end)) / name;
        // X_OK also holds for a directory that can be searched, hence the second test.
        if (access(candidate.c_str(), X_OK) == 0 && fs::is_regular_file(candidate)) return candidate;
        folders = end == std::string_view::npos ? std::string_view() : folders.substr(end + 1);
    }
    return std::nullopt;
}

Workspace::Workspace() : root_(makeTemporaryDirectory()) {
    // root_ is already set by the initializer list, and both directory paths are derived from it.
    fs::create_directory(workingDirectory());
    fs::create_directory(configDirectory());
    fs::create_directory(root_ / "home");
}

void Workspace::placeDictionary(const fs::path& file) const {
    // Without overwrite_existing, placing a second dictionary in the same workspace would throw.
    fs::copy_file(file, workingDirectory() / "Zozizaro.mdb", fs::copy_options::overwrite_existing);
}

void Workspace::setCredential(const std::string& value) const { writeCredential(configDirectory(), value); }

ProcessResult Workspace::exportDictionary(const Arguments& arguments,
                                          const std::vector<EnvironmentChange>& changes) const {
    return runProcess(VELORIN_EXPORT_TOOL, arguments, workingDirectory(), configDirectory(), changes);
}

ProcessResult Workspace::lookUp(const Arguments& arguments) const {
    return runProcess(VELORIN_LOOKUP_TOOL, arguments, workingDirectory(), configDirectory());
}

ProcessResult Workspace::sdcv(const fs::path& program, const Arguments& arguments) const {
    // A UTF-8 locale, so that sdcv passes the words through unchanged.
    const std::string home = (root_ / "home").string();
    // The XDG variables are set as well as HOME, since values inherited from the user's
    // environment would take precedence over the defaults under HOME.
    return runProcess(program, arguments, workingDirectory(), configDirectory(),
                      {{"HOME", home},
                       {"XDG_CACHE_HOME", home + "/.cache"},
                       {"XDG_DATA_HOME", home + "/.local/share"},
                       {"LC_ALL", "C.UTF-8"}});
}

}  // namespace velorin::testing
