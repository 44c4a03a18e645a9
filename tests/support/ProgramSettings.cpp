/*
 * Makes the settings files that programs under test read: a credential becomes a one-key section
 * and goes through the general writer, which creates the subdirectory first because opening a file
 * does not.
 */
#include "tests/support/ProgramSettings.h"

#include "tests/support/FileBytes.h"

#include <string>

namespace velorin::testing {

void writeSettings(const std::filesystem::path& configDirectory, std::string_view text) {
    std::filesystem::create_directories(configDirectory / "Velorin");
    writeBytes(configDirectory / "Velorin" / "Velorin.conf", text);
}

void writeCredential(const std::filesystem::path& configDirectory, std::string_view credential) {
    writeSettings(configDirectory, "[database]\ncredential=" + std::string(credential) + "\n");
}

}  // namespace velorin::testing
