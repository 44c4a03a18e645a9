#include "tools/cli/DirectionName.h"

#include "store/ShellQuoted.h"
#include "tools/cli/UsageError.h"

namespace velorin {

DictionaryDirection parseDirection(std::string_view name) {
    for (const DictionaryDirection& direction : directions)
        if (direction.commandLineName == name) return direction;
    throw UsageError("unknown direction " + shellQuoted(name));
}

std::string directionNames(std::string_view separator) {
    std::string names;
    for (const DictionaryDirection& direction : directions) {
        if (!names.empty()) names += separator;
        names += direction.commandLineName;
    }
    return names;
}

}  // namespace velorin
