#pragma once

#include "store/Executor.h"
#include "store/SnapshotSection.h"
#include "store/index/ViewedArray.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

namespace velorin {

// The sections of a cache do not make a snapshot: a count, an offset or a size that does not fit
// the others, or bytes checked on use that are not as saved. The cache is then set aside and the
// file read, by the open or by the query that found it.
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
        sections_.push_back({array.bytes(), false});
    }
    // An array that a query reads only here and there, and reads checked on use (SectionsIn).
    template <typename T>
    void addCheckedOnUse(const ViewedArray<T>& array) {
        sections_.push_back({array.bytes(), true});
    }
    void addNumbers(std::initializer_list<std::uint64_t> numbers) {
        const std::vector<std::uint64_t>& held = numbers_.emplace_back(numbers);
        sections_.push_back({std::as_bytes(std::span(held)), false});
    }
    std::span<const SnapshotSection> sections() const { return sections_; }

private:
    std::deque<std::vector<std::uint64_t>> numbers_;  // a deque, so that the numbers keep their place
    std::vector<SnapshotSection> sections_;
};

// The sections of a cache taken in the order in which SectionsOut listed them, each as the array
// it was: its size a whole number of items and its place aligned for them, and checked as it was
// listed. The arrays view the sections, which must outlive them.
class SectionsIn {
public:
    // Sections whose bytes are sound, as the store built them, need no check on use.
    explicit SectionsIn(std::span<const SnapshotSection> sections, std::shared_ptr<const UseCheck> useCheck = nullptr)
        : sections_(sections), useCheck_(std::move(useCheck)) {}

    // The next section, which must be one checked at the open.
    template <typename T>
    ViewedArray<T> next() {
        return nextOf<T>(false);
    }
    // The next section, which must be one checked on use: its bytes are read only after
    // useCheck() passes them.
    template <typename T>
    ViewedArray<T> nextCheckedOnUse() {
        return nextOf<T>(true);
    }
    // The check of the sections checked on use; none when their bytes are sound as they are.
    const std::shared_ptr<const UseCheck>& useCheck() const { return useCheck_; }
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
        return SectionsIn(sections_.subspan(next_ - count, count), useCheck_);
    }
    // Requires that every section was taken.
    void requireEnd() const { require(next_ == sections_.size()); }

private:
    template <typename T>
    ViewedArray<T> nextOf(bool checkedOnUse) {
        require(next_ < sections_.size());
        const SnapshotSection& section = sections_[next_++];
        const std::span<const std::byte> bytes = section.bytes;
        require(section.checkedOnUse == checkedOnUse && bytes.size() % sizeof(T) == 0 &&
                reinterpret_cast<std::uintptr_t>(bytes.data()) % alignof(T) == 0);
        return ViewedArray<T>::viewing({reinterpret_cast<const T*>(bytes.data()), bytes.size() / sizeof(T)});
    }

    std::span<const SnapshotSection> sections_;
    std::shared_ptr<const UseCheck> useCheck_;
    std::size_t next_ = 0;
};

}  // namespace velorin
