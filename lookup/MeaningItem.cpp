#include "lookup/MeaningItem.h"

namespace velorin {

namespace {

constexpr std::string_view numberSeparator = ". ";

}  // namespace

std::string meaningItem(std::size_t number, std::string_view meaning) {
    std::string item = std::to_string(number);
    item += numberSeparator;
    item += meaning;
    return item;
}

std::string_view meaningOfItem(std::string_view item) {
    const auto digits = item.find_first_not_of("0123456789");
    if (digits == 0 || digits == std::string_view::npos) return item;
    const auto rest = item.substr(digits);
    if (!rest.starts_with(numberSeparator)) return item;
    return rest.substr(numberSeparator.size());
}

}  // namespace velorin
