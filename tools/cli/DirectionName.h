#pragma once

#include "store/DictionaryDirection.h"

#include <string_view>

namespace velorin {

// The direction named on a command line: "zazaki-turkish" or "turkish-zazaki". Throws
// UsageError for any other text.
DictionaryDirection parseDirection(std::string_view name);

}  // namespace velorin
