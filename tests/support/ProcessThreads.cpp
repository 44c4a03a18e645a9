/*
 * Scans Linux's status text for the line that starts with the eight characters "Threads:" and
 * converts what follows.
 */
#include "tests/support/ProcessThreads.h"

#include <fstream>
#include <string>

namespace velorin::testing {

int threadsOfThisProcess() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
    return -1;
}

}  // namespace velorin::testing
