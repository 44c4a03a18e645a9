#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>

namespace velorin {

// The items of an array that a structure of the snapshot answers from: either its own, as the
// store built them, or those of a section of a mapped cache, which it only views. Every query
// reads them the same way. A copy shares the items it owns; a view stays valid as long as what
// it views does.
template <typename T>
class ViewedArray {
    static_assert(std::is_trivially_copyable_v<T>, "an array of a cache holds plain bytes");

public:
    ViewedArray() = default;
    ViewedArray(const ViewedArray&) = default;
    ViewedArray& operator=(const ViewedArray&) = default;
    ViewedArray(ViewedArray&& other) noexcept
        : owner_(std::move(other.owner_)), items_(std::exchange(other.items_, {})) {}
    ViewedArray& operator=(ViewedArray&& other) noexcept {
        owner_ = std::move(other.owner_);
        items_ = std::exchange(other.items_, {});
        return *this;
    }
    ~ViewedArray() = default;

    // The items of `storage` (a std::vector, std::string or UnfilledArray of T), held here. The
    // buffer of a std::vector or UnfilledArray keeps its place as it moves into the holder, so
    // that the build may still fill it through a pointer taken before.
    template <typename Storage>
    static ViewedArray owning(Storage storage) {
        auto held = std::make_shared<Storage>(std::move(storage));
        ViewedArray array;
        array.items_ = std::span<const T>(std::to_address(held->begin()), held->size());
        array.owner_ = std::move(held);
        return array;
    }
    // Items that lie elsewhere and outlive the array.
    static ViewedArray viewing(std::span<const T> items) {
        ViewedArray array;
        array.items_ = items;
        return array;
    }

    // Whether the items are the array's own, as the store built them, rather than a cache's.
    bool ownsItems() const { return owner_ != nullptr; }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const T* data() const { return items_.data(); }
    const T& operator[](std::size_t i) const { return items_[i]; }
    const T& back() const { return items_.back(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    std::span<const T> span() const { return items_; }
    // The bytes of the items, as a cache section holds them.
    std::span<const std::byte> bytes() const { return std::as_bytes(items_); }

private:
    std::shared_ptr<const void> owner_;  // none for a view
    std::span<const T> items_;
};

}  // namespace velorin
