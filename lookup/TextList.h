#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velorin {

// The items of a list as one buffer of their bytes and where each ends: appending an item copies
// its bytes and clearing the list frees nothing, so that refilling a list of thousands of
// headwords at every keystroke costs no allocation per item.
class TextList {
public:
    void append(std::string_view text) {
        bytes_.append(text);
        ends_.push_back(bytes_.size());
    }
    void clear() {
        bytes_.clear();
        ends_.clear();
    }

    std::size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }
    std::string_view operator[](std::size_t index) const {
        const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
        return std::string_view(bytes_).substr(begin, ends_[index] - begin);
    }
    std::vector<std::string> toVector() const {
        std::vector<std::string> items;
        items.reserve(size());
        for (std::size_t i = 0; i < size(); ++i) items.emplace_back((*this)[i]);
        return items;
    }

private:
    std::string bytes_;
    std::vector<std::size_t> ends_;
};

}  // namespace velorin
