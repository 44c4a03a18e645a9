#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace velorin {

// An array of `size` items whose memory is left as it comes from the allocator, for an array
// that threads fill at once. A std::vector of the size would write every item first, on the
// calling thread: at millions of items that is a pass over fresh memory, each page's fault taken
// one after the other, before the threads that write the items start. Here each page is faulted
// in by the thread that first writes it.
//
// The items are of a type that a copy of its bytes makes and that needs no destruction (a view,
// a number, a pair of them), so that the allocation itself holds them; each must be written
// before it is read.
template <typename T>
class UnfilledArray {
    static_assert(std::is_trivially_copy_constructible_v<T> && std::is_trivially_destructible_v<T>);

public:
    UnfilledArray() = default;
    explicit UnfilledArray(std::size_t size)
        : items_(size == 0 ? nullptr
                           : static_cast<T*>(::operator new (size * sizeof(T), std::align_val_t{alignof(T)}))),
          size_(size) {}
    UnfilledArray(UnfilledArray&& other) noexcept
        : items_(std::move(other.items_)), size_(std::exchange(other.size_, 0)) {}
    UnfilledArray& operator=(UnfilledArray&& other) noexcept {
        items_ = std::move(other.items_);
        size_ = std::exchange(other.size_, 0);
        return *this;
    }
    UnfilledArray(const UnfilledArray&) = delete;
    UnfilledArray& operator=(const UnfilledArray&) = delete;
    ~UnfilledArray() = default;

    std::size_t size() const { return size_; }
    T& operator[](std::size_t i) { return items_.get()[i]; }
    const T& operator[](std::size_t i) const { return items_.get()[i]; }
    T* begin() { return items_.get(); }
    T* end() { return items_.get() + size_; }
    const T* begin() const { return items_.get(); }
    const T* end() const { return items_.get() + size_; }

private:
    struct Free {
        void operator()(T* items) const { ::operator delete (items, std::align_val_t{alignof(T)}); }
    };
    std::unique_ptr<T, Free> items_;
    std::size_t size_ = 0;
};

}  // namespace velorin
