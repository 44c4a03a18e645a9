#include "search/ResultId.h"

namespace velorin {

std::string ResultId::text() const { return std::string(direction->commandLineName) + ':' + headword; }

std::optional<ResultId> ResultId::parse(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string_view name = text.substr(0, colon);
    const std::string_view headword = text.substr(colon + 1);
    if (!canName(headword)) return std::nullopt;
    for (const DictionaryDirection& direction : directions)
        if (direction.commandLineName == name) return ResultId{&direction, std::string(headword)};
    return std::nullopt;
}

bool ResultId::canName(std::string_view headword) {
    return !headword.empty() && headword.size() <= maxHeadwordBytes &&
           headword.find_first_of("%_") == std::string_view::npos;
}

}  // namespace velorin
