/*
 * Matches the two direction names exactly, so different capitals, an abbreviation or an empty name
 * all end in the UsageError.
 */
#include "tools/cli/DirectionName.h"

#include "tools/cli/UsageError.h"

#include <string>

namespace velorin {

DictionaryDirection parseDirection(std::string_view name) {
    if (name == "zazaki-turkish") return ZazakiToTurkish;
    if (name == "turkish-zazaki") return TurkishToZazaki;
    throw UsageError("unknown direction '" + std::string(name) + "'");
}

}  // namespace velorin
