// libFuzzer target: the input becomes a cache file. Its checksums are made to match first, as a
// writer would have made them, so that the input reaches the checks of the header's sizes and the
// sections' bounds; the identity it holds is taken as the one asked for. A refused input is the
// loader's answer; a crash, a hang, a sanitizer report or an exception is a finding.

#include "store/Executor.h"
#include "store/cache/CacheFileFormat.h"
#include "store/cache/MappedSnapshot.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// What a program does with a snapshot that was believed. The sections must lie inside the
// mapping, in order, apart and aligned: ASan cannot see a reach past them, since the mapping is
// not the allocator's. This is where the store's views over the sections are built and queried.
void useSnapshot(const velorin::MappedSnapshot& snapshot) {
    const std::span<const std::byte> file = snapshot.mapping()->bytes();
    const std::byte* end = file.data();
    for (std::size_t i = 0; i < snapshot.sectionCount(); ++i) {
        const std::span<const std::byte> section = snapshot.section(i);
        if (section.data() < end || section.data() + section.size() > file.data() + file.size() ||
            (section.data() - file.data()) % velorin::cachefile::sectionAlignment != 0)
            std::abort();
        end = section.data() + section.size();
    }
}

// The bytes as the contents of a file of their own, mapped as a cache file is.
std::shared_ptr<const velorin::FileMapping> mappedFile(const std::vector<std::byte>& bytes) {
    const int descriptor = ::memfd_create("cache", MFD_CLOEXEC);
    if (descriptor < 0) std::abort();
    if (::write(descriptor, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
    std::shared_ptr<const velorin::FileMapping> mapping = velorin::FileMapping::of(descriptor, bytes.size());
    ::close(descriptor);
    return mapping;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const velorin::Executor executor(2);
    std::vector<std::byte> bytes(size);
    std::copy(data, data + size, reinterpret_cast<std::uint8_t*>(bytes.data()));
    velorin::cachefile::resealCacheFile(bytes);
    const std::optional<velorin::cachefile::CacheFileHeader> header = velorin::cachefile::CacheFileHeader::read(bytes);
    if (!header) return 0;
    velorin::CacheIdentity::Record identity{};
    std::copy(header->identity().begin(), header->identity().end(), identity.begin());

    std::shared_ptr<const velorin::FileMapping> mapping = mappedFile(bytes);
    if (!mapping) return 0;
    if (const auto snapshot = velorin::MappedSnapshot::of(std::move(mapping), identity, executor))
        useSnapshot(*snapshot);
    return 0;
}
