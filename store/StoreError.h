#pragma once

#include <stdexcept>
#include <string>

namespace velorin {

// A failure of the dictionary store, with the number and description that the user is shown.
class StoreError : public std::runtime_error {
public:
    StoreError(int number, const std::string& description)
        : std::runtime_error(description), number_(number) {}

    int number() const noexcept { return number_; }
    std::string description() const { return what(); }

private:
    int number_;
};

}  // namespace velorin
