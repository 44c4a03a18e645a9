#pragma once

namespace velorin::testing {

// How many threads this process has now (/proc/self/status), or -1 when that cannot be read.
int threadsOfThisProcess();

}  // namespace velorin::testing
