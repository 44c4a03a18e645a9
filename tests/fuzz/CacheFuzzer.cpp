// libFuzzer target: the input becomes a cache file. Its checksums are made to match first, as a
// writer would have made them, so that the input reaches the checks of the header's sizes and the
// sections' bounds; the identity it holds is taken as the one asked for. A refused input is the
// loader's answer; a crash, a hang, a sanitizer report or an exception is a finding.

#include "store/Executor.h"
#include "store/cache/CacheFileFormat.h"
#include "store/cache/MappedSnapshot.h"
#include "store/index/DictionaryIndexes.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Each section in an allocation of its own, exactly its size and aligned as in the mapping, so
// that AddressSanitizer sees any read past a section, which within the mapping it cannot. The
// bytes of the sections checked on use are checked as the mapping's bytes they copy.
class SectionCopies {
public:
    explicit SectionCopies(const velorin::MappedSnapshot& snapshot) {
        for (const velorin::SnapshotSection& section : snapshot.sections()) {
            std::shared_ptr<std::byte> copy(
                static_cast<std::byte*>(::operator new (section.bytes.size(), std::align_val_t{alignment})),
                [](std::byte* at) { ::operator delete (at, std::align_val_t{alignment}); });
            std::copy(section.bytes.begin(), section.bytes.end(), copy.get());
            spans_.push_back({{copy.get(), section.bytes.size()}, section.checkedOnUse});
            copies_.push_back(std::move(copy));
        }
        // Each copy of a section checked on use, with the mapping's bytes it copies.
        std::vector<std::pair<std::span<const std::byte>, std::span<const std::byte>>> checkedOnUse;
        for (std::size_t i = 0; i < spans_.size(); ++i)
            if (spans_[i].checkedOnUse) checkedOnUse.emplace_back(spans_[i].bytes, snapshot.sections()[i].bytes);
        useCheck_ = std::make_shared<const velorin::UseCheck>(
            [checkedOnUse, check = snapshot.useCheck()](std::span<const std::byte> bytes) {
                for (const auto& [copy, mapped] : checkedOnUse) {
                    if (bytes.data() >= copy.data() && bytes.data() + bytes.size() <= copy.data() + copy.size())
                        return check(mapped.subspan(bytes.data() - copy.data(), bytes.size()));
                }
                std::abort();  // bytes of no section checked on use
            });
    }
    SectionCopies(const SectionCopies&) = delete;
    SectionCopies& operator=(const SectionCopies&) = delete;

    std::span<const velorin::SnapshotSection> spans() const { return spans_; }
    const std::shared_ptr<const velorin::UseCheck>& useCheck() const { return useCheck_; }

private:
    static constexpr std::size_t alignment = velorin::cachefile::sectionAlignment;
    std::vector<std::shared_ptr<std::byte>> copies_;
    std::vector<velorin::SnapshotSection> spans_;
    std::shared_ptr<const velorin::UseCheck> useCheck_;
};

// The store's indexes built over the sections and asked what a lookup asks: headwords of patterns
// of every shape, with and without the marked ones, each one's wordID, its meanings and their
// samples, and the index that ignores accents made from them where it is small. Sections that
// make no snapshot are refused; nothing they hold may make a query read outside them or hang.
void queryIndexes(const velorin::MappedSnapshot& snapshot) {
    static const velorin::Executor executor(2);
    const SectionCopies copies(snapshot);
    velorin::DictionaryIndexes indexes;
    try {
        indexes = velorin::DictionaryIndexes::fromSections(copies.spans(), copies.useCheck(), executor);
    } catch (const velorin::InconsistentSnapshot&) {
        return;
    }
    constexpr std::size_t mostAsked = 200;
    const auto ask = [&](const velorin::HeadwordIndex& headwords) {
        for (const char* pattern : {"%", "a%", "ab%", "abc%", "_", "%a", "a", "ş%", "İ%", "e%i%", ""}) {
            headwords.find(pattern, velorin::HeadwordIndex::Marked::LeftOut);
            const std::vector<std::string_view> words = headwords.find(pattern);
            for (std::size_t i = 0; i < words.size() && i < mostAsked; ++i) {
                const std::optional<velorin::WordId> id = headwords.idOf(words[i]);
                if (!id) continue;
                for (const std::string_view meaning : indexes.meanings.meaningsOf(*id))
                    indexes.meanings.sampleFor(*id, meaning);
            }
        }
    };
    ask(indexes.headwords);
    for (const double id : {0.0, 1.0, 2.0, 7.0, 1e9, -1.0, 0.5})
        indexes.meanings.meaningsOf(*velorin::WordId::ofNumber(id));
    for (const char* meaning : {"", "a", "baş", "kitap"}) indexes.meanings.sampleFor(velorin::WordId(1), meaning);
    constexpr std::uint32_t mostRemade = 2000;
    if (indexes.headwords.find("%").size() <= mostRemade)
        ask(indexes.headwords.underRule(velorin::MatchRule::IgnoringAccents, velorin::Alphabet::Turkish, executor));
}

// What a program does with a snapshot that was believed. The sections must lie inside the
// mapping, in order, apart and aligned: ASan cannot see a reach past them, since the mapping is
// not the allocator's. Then the store's views over the sections are built and queried.
void useSnapshot(const velorin::MappedSnapshot& snapshot) {
    const std::span<const std::byte> file = snapshot.mapping()->bytes();
    const std::byte* end = file.data();
    for (const velorin::SnapshotSection& snapshotSection : snapshot.sections()) {
        const std::span<const std::byte> section = snapshotSection.bytes;
        if (section.data() < end || section.data() + section.size() > file.data() + file.size() ||
            (section.data() - file.data()) % velorin::cachefile::sectionAlignment != 0)
            std::abort();
        end = section.data() + section.size();
    }
    queryIndexes(snapshot);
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
