#pragma once

#include "store/Executor.h"
#include "store/index/ViewedArray.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <vector>

namespace velorin {

// The sections of a cache do not make a snapshot: a count, an offset or a size that does not fit
// the others. The cache is then set aside and the file read.
class InconsistentSnapshot : public std::runtime_error {
public:
    InconsistentSnapshot() : std::runtime_error("the cached snapshot is inconsistent") {}
};

// Raises InconsistentSnapshot unless the cache's sections hold what the condition asks.
inline void require(bool holds) {
    if (!holds) throw InconsistentSnapshot();
}

// Requires holds(i) of every i below count, tested on the executor's threads.
template <typename Holds>
void requireEach(std::size_t count, const Executor& executor, Holds holds) {
    std::atomic<bool> all{true};
    executor.forEachInChunks(count, [&](std::size_t i) {
        if (!holds(i)) all.store(false, std::memory_order_relaxed);
    });
    require(all.load());
}

// The arrays of a snapshot as the sections of a cache, in the order in which its structures
// list them. The sections view the arrays, which must outlive the list; a structure's few
// numbers (a count, a flag) make a section of their own, held here.
class SectionsOut {
public:
    template <typename T>
    void add(const ViewedArray<T>& array) {
        sections_.push_back(array.bytes());
    }
    void addNumbers(std::initializer_list<std::uint64_t> numbers) {
        const std::vector<std::uint64_t>& held = numbers_.emplace_back(numbers);
        sections_.push_back(std::as_bytes(std::span(held)));
    }
    std::span<const std::span<const std::byte>> sections() const { return sections_; }

private:
    std::deque<std::vector<std::uint64_t>> numbers_;  // a deque, so that the numbers keep their place
    std::vector<std::span<const std::byte>> sections_;
};

// The sections of a cache taken in the order in which SectionsOut listed them, each as the array
// it was: its size a whole number of items and its place aligned for them. The arrays view the
// sections, which must outlive them.
class SectionsIn {
public:
    explicit SectionsIn(std::span<const std::span<const std::byte>> sections) : sections_(sections) {}

    template <typename T>
    ViewedArray<T> next() {
        require(next_ < sections_.size());
        const std::span<const std::byte> section = sections_[next_++];
        require(section.size() % sizeof(T) == 0 && reinterpret_cast<std::uintptr_t>(section.data()) % alignof(T) == 0);
        return ViewedArray<T>::viewing({reinterpret_cast<const T*>(section.data()), section.size() / sizeof(T)});
    }
    // A section of exactly `count` numbers.
    std::span<const std::uint64_t> nextNumbers(std::size_t count) {
        const ViewedArray<std::uint64_t> numbers = next<std::uint64_t>();
        require(numbers.size() == count);
        return numbers.span();
    }
    // The next `count` sections, taken, as a list of their own, so that the structure they make
    // can be read apart from the others.
    SectionsIn take(std::size_t count) {
        require(count <= sections_.size() - next_);
        next_ += count;
        return SectionsIn(sections_.subspan(next_ - count, count));
    }
    // Requires that every section was taken.
    void requireEnd() const { require(next_ == sections_.size()); }

private:
    std::span<const std::span<const std::byte>> sections_;
    std::size_t next_ = 0;
};

}  // namespace velorin
