#pragma once

#include "store/DictionaryDirection.h"

#include <string>
#include <string_view>

namespace velorin {

// The direction named on a command line by its commandLineName ("zazaki-turkish" or
// "turkish-zazaki"). Throws UsageError for any other text.
DictionaryDirection parseDirection(std::string_view name);

// The command-line name of every direction, in order, with the separator between each two:
// "zazaki-turkish or turkish-zazaki" for " or ".
std::string directionNames(std::string_view separator);

}  // namespace velorin
