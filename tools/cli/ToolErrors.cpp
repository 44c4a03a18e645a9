#include "tools/cli/ToolErrors.h"

#include <cerrno>
#include <iostream>

namespace velorin {

int reportUsageError(std::string_view program, std::string_view message) {
    std::cerr << program << ": " << message << "\nTry '" << program << " --help'.\n";
    return usageStatus;
}

int reportStoreError(std::string_view program, const StoreError& error) {
    std::cerr << program << ": Error " << error.number() << ": " << error.description() << '\n';
    return storeErrorStatus;
}

int reportWriteError(std::string_view program, const WriteError& error) {
    if (error.number() == EPIPE) return closedPipeStatus;
    std::cerr << program << ": " << error.description() << '\n';
    return writeErrorStatus;
}

}  // namespace velorin
