#pragma once

#include "store/StoreError.h"

#include <string_view>

namespace velorin {

// The exit statuses of the command-line tools besides 0 for success (64 is EX_USAGE of
// sysexits.h).
inline constexpr int usageStatus = 64;
inline constexpr int storeErrorStatus = 2;

// Prints "PROGRAM: MESSAGE" and the usage on standard error; returns usageStatus.
int reportUsageError(std::string_view program, std::string_view usage, std::string_view message);

// Prints "PROGRAM: Error N: description" on standard error, the number and description as a
// window's message box gives them; returns storeErrorStatus.
int reportStoreError(std::string_view program, const StoreError& error);

}  // namespace velorin
