#pragma once

#include "tests/support/RunProcess.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velorin::testing {

// The program's path when the PATH holds it.
std::optional<std::filesystem::path> findProgram(const std::string& name);

// A fresh temporary folder for running the tools: a working directory (where Zozizaro.mdb is
// looked for), an empty settings directory and a home directory for sdcv, which keeps its
// history and caches there.
class Workspace {
public:
    Workspace();

    std::filesystem::path root() const { return root_; }
    std::filesystem::path workingDirectory() const { return root_ / "work"; }
    std::filesystem::path configDirectory() const { return root_ / "config"; }

    // A copy of the file as the working directory's Zozizaro.mdb.
    void placeDictionary(const std::filesystem::path& file) const;
    void setCredential(const std::string& value) const;

    // The tools, run in the working directory, with the environment changed as given.
    ProcessResult exportDictionary(const Arguments& arguments,
                                   const std::vector<EnvironmentChange>& changes = {}) const;
    ProcessResult lookUp(const Arguments& arguments) const;
    ProcessResult sdcv(const std::filesystem::path& program, const Arguments& arguments) const;

private:
    std::filesystem::path root_;
};

}  // namespace velorin::testing
