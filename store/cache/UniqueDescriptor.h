#pragma once

#include <unistd.h>

#include <utility>

namespace velorin {

// An open file descriptor, closed with its owner; negative when the open failed.
class UniqueDescriptor {
public:
    explicit UniqueDescriptor(int descriptor) : descriptor_(descriptor) {}
    ~UniqueDescriptor() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    UniqueDescriptor(UniqueDescriptor&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
    UniqueDescriptor& operator=(UniqueDescriptor&& other) noexcept {
        std::swap(descriptor_, other.descriptor_);
        return *this;
    }
    UniqueDescriptor(const UniqueDescriptor&) = delete;
    UniqueDescriptor& operator=(const UniqueDescriptor&) = delete;

    int get() const { return descriptor_; }
    bool isOpen() const { return descriptor_ >= 0; }

    // Gives the descriptor up to a new owner, which closes it.
    int release() { return std::exchange(descriptor_, -1); }

    // Closes it now, telling whether the close reported no error (a write may fail only there).
    bool close() { return ::close(std::exchange(descriptor_, -1)) == 0; }

private:
    int descriptor_;
};

}  // namespace velorin
