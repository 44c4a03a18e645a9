#pragma once

#include "store/StoreError.h"
#include "tools/cli/WriteError.h"

#include <csignal>
#include <string_view>

namespace velorin {

// The exit statuses of the command-line tools besides 0 for success (64 is EX_USAGE and 73
// EX_CANTCREAT of sysexits.h).
inline constexpr int usageStatus = 64;
inline constexpr int storeErrorStatus = 2;
inline constexpr int writeErrorStatus = 73;
// A reader that closed the pipe asked for nothing more: the tool ends quietly, with the status
// that a shell shows for grep or cat in the same place, which SIGPIPE ends.
inline constexpr int closedPipeStatus = 128 + SIGPIPE;

// Prints "PROGRAM: MESSAGE" and "Try 'PROGRAM --help'." on standard error; returns usageStatus.
int reportUsageError(std::string_view program, std::string_view message);

// Prints "PROGRAM: Error N: description" on standard error, the number and description as a
// window's message box gives them; returns storeErrorStatus.
int reportStoreError(std::string_view program, const StoreError& error);

// Prints "PROGRAM: description" on standard error and returns writeErrorStatus; a closed pipe
// (EPIPE) prints nothing and returns closedPipeStatus.
int reportWriteError(std::string_view program, const WriteError& error);

}  // namespace velorin
