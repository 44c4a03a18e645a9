#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace velorin {

// Whether the parts of a table have all been read, so that one task can build the table's index
// while other tasks still read the parts of another table.
class PartsRead {
public:
    explicit PartsRead(std::size_t parts) : left_(parts) {}

    // Reads one part and counts it, whether it was read or failed.
    template <typename Read>
    void read(Read&& readPart) {
        try {
            readPart();
        } catch (...) {
            finish(false);
            throw;
        }
        finish(true);
    }

    // Waits until every part is read or one has failed; true when every part is read.
    bool wait() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return left_ == 0 || failed_; });
        return !failed_;
    }

private:
    void finish(bool read) {
        {
            const std::lock_guard lock(mutex_);
            if (read) {
                --left_;
            } else {
                failed_ = true;
            }
        }
        changed_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t left_;
    bool failed_ = false;
};

}  // namespace velorin
