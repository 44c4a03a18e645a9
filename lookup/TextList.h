#pragma once

#include <cstddef>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velorin {

// The items of a list as one buffer of their bytes and where each ends: appending items copies
// their bytes and clearing the list frees nothing, so that refilling a list of thousands of
// headwords at every keystroke costs no allocation per item.
class TextList {
public:
    void append(std::span<const std::string_view> texts) {
        std::size_t end = bytes_.size();
        std::size_t total = 0;
        for (const std::string_view text : texts) total += text.size();
        bytes_.resize(end + total);
        const std::size_t first = ends_.size();
        ends_.resize(first + texts.size());
        // Plain pointers, so that the loop keeps its places in registers.
        char* bytes = bytes_.data();
        std::size_t* ends = ends_.data() + first;
        for (const std::string_view text : texts) {
            copyBytes(bytes + end, text);
            end += text.size();
            *ends++ = end;
        }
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
    // The items as strings, into `items`, replacing what it held.
    void copyTo(std::vector<std::string>& items) const {
        items.assign(size(), std::string());
        for (std::size_t i = 0; i < size(); ++i) items[i] = (*this)[i];
    }

private:
    // memcpy for the short texts of a list: two overlapping moves of a fixed size, which the
    // compiler makes plain loads and stores, instead of a call per item.
    static void copyBytes(char* to, std::string_view text) {
        const std::size_t size = text.size();
        const char* from = text.data();
        if (size >= 8 && size <= 16) {
            std::memcpy(to, from, 8);
            std::memcpy(to + size - 8, from + size - 8, 8);
        } else if (size >= 4 && size < 8) {
            std::memcpy(to, from, 4);
            std::memcpy(to + size - 4, from + size - 4, 4);
        } else {
            std::memcpy(to, from, size);
        }
    }

    std::string bytes_;
    std::vector<std::size_t> ends_;
};

}  // namespace velorin
