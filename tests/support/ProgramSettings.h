#pragma once

#include <filesystem>
#include <string_view>

namespace velorin::testing {

// Writes the text as the settings file that the programs read from a settings directory
// (XDG_CONFIG_HOME), replacing any earlier one.
void writeSettings(const std::filesystem::path& configDirectory, std::string_view text);

// Settings that hold only the database credential.
void writeCredential(const std::filesystem::path& configDirectory, std::string_view credential);

}  // namespace velorin::testing
