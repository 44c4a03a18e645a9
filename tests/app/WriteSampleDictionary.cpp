// Writes the window tests' small dictionary as Zozizaro.mdb into the folder given, for tests that
// start the program as a process.
#include "tests/support/TestDatabase.h"
#include "tests/windows/WindowTesting.h"

#include <filesystem>
#include <iostream>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::cerr << "usage: WriteSampleDictionary FOLDER\n";
        return 64;
    }
    const std::filesystem::path written = velorin::testing::writeTestDatabase(velorin::testing::sampleDictionary);
    std::filesystem::copy_file(written, std::filesystem::path(argv[1]) / "Zozizaro.mdb",
                               std::filesystem::copy_options::overwrite_existing);
    return 0;
}
