#include "store/Executor.h"

#include "store/threads/ItemRuns.h"
#include "store/threads/ThreadCrew.h"
#include "store/threads/UsableCpus.h"

#include <algorithm>

namespace velorin {

Executor::Executor() : Executor(usableCpuCount()) {}

// The crew holds twice the threads besides the calling one: two calls side by side, one of whose
// tasks wait for the other's (the parts of one table read while the other's index is built), each
// find threads of their own.
Executor::Executor(unsigned threads)
    : threads_(std::max(threads, 1U)), crew_(std::make_unique<ThreadCrew>(2 * (threads_ - 1))) {}

Executor::~Executor() = default;

void Executor::run(std::size_t count, const std::function<void(std::size_t)>& task) const {
    crew_->run(count, threads_, task);
}

void Executor::forEachRun(std::size_t count, const std::function<void(std::size_t, std::size_t)>& run) const {
    // Below this many items a run costs more to hand out than it saves.
    constexpr std::size_t minimumRun = 1024;
    const ItemRuns runs(count, threads_, minimumRun);
    crew_->run(runs.count(), threads_, [&](std::size_t part) { run(runs.first(part), runs.end(part)); });
}

}  // namespace velorin
