/*
 * Both functions only print and return a status, leaving the exit to the caller; the usage text
 * must bring its own final newline.
 */
#include "tools/cli/ToolErrors.h"

#include <iostream>

namespace velorin {

int reportUsageError(std::string_view program, std::string_view usage, std::string_view message) {
    std::cerr << program << ": " << message << '\n' << usage;
    return usageStatus;
}

int reportStoreError(std::string_view program, const StoreError& error) {
    std::cerr << program << ": Error " << error.number() << ": " << error.description() << '\n';
    return storeErrorStatus;
}

}  // namespace velorin
