#pragma once

#include <filesystem>
#include <string_view>

namespace velorin::testing {

// Writes a database from a description in the writer's text format to a fresh file in a
// temporary directory and returns its path. The file is named after `fileName`.
std::filesystem::path writeTestDatabase(std::string_view description, std::string_view fileName = "Zozizaro.mdb");

// A fresh, empty temporary directory, removed with its contents when the process ends.
std::filesystem::path makeTemporaryDirectory();

}  // namespace velorin::testing
