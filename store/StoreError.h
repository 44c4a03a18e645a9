#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace velorin {

// A failure of the dictionary store, with the number and description that the user is shown.
class StoreError : public std::runtime_error {
public:
    StoreError(int number, const std::string& description) : std::runtime_error(description), number_(number) {}

    int number() const noexcept { return number_; }
    std::string description() const { return what(); }

private:
    int number_;
};

// The store's failures, with the numbers and texts of the Access database engine.

inline StoreError fileNotFound(std::string_view file) {
    return StoreError(3024, "Could not find file '" + std::string(file) + "'.");
}

inline StoreError cannotOpenFile(std::string_view file) {
    return StoreError(3051, "The database engine cannot open the file '" + std::string(file) +
                                "'. It is already opened exclusively by another user, or you need permission to "
                                "view its data.");
}

inline StoreError unrecognizedDatabaseFormat(std::string_view file) {
    return StoreError(3343, "Unrecognized database format '" + std::string(file) + "'.");
}

inline StoreError notAValidPassword() { return StoreError(3031, "Not a valid password."); }

inline StoreError tableNotFound(std::string_view table) {
    return StoreError(3078, "The database engine cannot find the input table or query '" + std::string(table) +
                                "'. Make sure it exists and that its name is spelled correctly.");
}

inline StoreError columnNotFound(std::string_view column, std::string_view table) {
    return StoreError(3265, "Item '" + std::string(column) + "' not found in table '" + std::string(table) + "'.");
}

}  // namespace velorin
