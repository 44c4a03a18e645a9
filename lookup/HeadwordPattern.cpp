#include "lookup/HeadwordPattern.h"

#include "store/TextMatching.h"

namespace velorin {

std::optional<std::string> headwordPattern(const std::string& findText) {
    switch (characterCount(findText)) {
    case 0:
        return std::nullopt;
    case 1:
        return findText;
    default:
        return findText + '%';
    }
}

}  // namespace velorin
