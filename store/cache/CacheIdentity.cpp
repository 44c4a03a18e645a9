#include "store/cache/CacheIdentity.h"

#include "jet/JetHeader.h"
#include "store/cache/Digest.h"
#include "store/cache/UniqueDescriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unicode/uversion.h>
#include <unistd.h>

#include <bit>
#include <cstring>
#include <system_error>

namespace velorin {
namespace {

// The fields of a record, one after the other in the machine's byte order.
class RecordWriter {
public:
    explicit RecordWriter(CacheIdentity::Record& record) : record_(record) {}

    void put(std::span<const std::byte> bytes) {
        std::memcpy(record_.data() + used_, bytes.data(), bytes.size());
        used_ += bytes.size();
    }
    template <typename Number>
    void putNumber(Number number) {
        put(std::as_bytes(std::span(&number, 1)));
    }

private:
    CacheIdentity::Record& record_;
    std::size_t used_ = 0;
};

// Everything of a direction that shapes its snapshot, each text led by its length so that no two
// directions run together into the same bytes.
Digest128 directionDigest(const DictionaryDirection& direction) {
    DigestStream digest;
    const auto putText = [&](std::span<const std::byte> text) {
        digest.addNumber(static_cast<std::uint64_t>(text.size()));
        digest.add(text);
    };
    putText(std::as_bytes(std::span(direction.headwordTable)));
    putText(std::as_bytes(std::span(direction.meaningsTable)));
    digest.addNumber(static_cast<std::uint8_t>(direction.hidesMarkedHeadwords));
    putText(std::as_bytes(std::span(direction.headwordAlphabet.letters)));
    putText(std::as_bytes(std::span(direction.commandLineName)));
    return digest.finish();
}

bool sameState(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

bool readAt(int descriptor, std::span<unsigned char> into, off_t offset) {
    std::size_t done = 0;
    while (done < into.size()) {
        const ssize_t got =
            ::pread(descriptor, into.data() + done, into.size() - done, offset + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

// The header page of the open file, or nothing when the file is no Jet database by its header.
std::optional<std::vector<unsigned char>> headerPageOf(int descriptor, std::uint64_t fileSize) {
    std::vector<unsigned char> page(jet::headerCheckBytes);
    if (fileSize < page.size() || !readAt(descriptor, page, 0) || jet::headerFault(page, fileSize)) return std::nullopt;
    page.resize(jet::formatOf(page).pageSize);
    if (fileSize < page.size() || !readAt(descriptor, page, 0)) return std::nullopt;
    return page;
}

// The fields that CacheIdentity::of writes, in their order.
static_assert(7 * sizeof(std::uint64_t) + 2 * sizeof(Digest128) + sizeof(UVersionInfo) + 3 * sizeof(std::uint32_t) ==
              CacheIdentity::recordBytes);

}  // namespace

std::optional<CacheIdentity> CacheIdentity::of(const std::filesystem::path& file,
                                               const DictionaryDirection& direction) {
    // Not blocking, so that a pipe without a writer does not hold the open.
    const UniqueDescriptor descriptor(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    struct stat before {};
    if (descriptor.get() < 0 || ::fstat(descriptor.get(), &before) != 0 || !S_ISREG(before.st_mode))
        return std::nullopt;
    std::optional<std::vector<unsigned char>> headerPage =
        headerPageOf(descriptor.get(), static_cast<std::uint64_t>(before.st_size));
    struct stat after {};
    if (!headerPage || ::fstat(descriptor.get(), &after) != 0 || !sameState(before, after)) return std::nullopt;

    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::canonical(file, error);
    if (error) return std::nullopt;

    CacheIdentity identity;
    RecordWriter record(identity.record_);
    record.putNumber(static_cast<std::uint64_t>(before.st_dev));
    record.putNumber(static_cast<std::uint64_t>(before.st_ino));
    record.putNumber(static_cast<std::uint64_t>(before.st_size));
    record.putNumber(static_cast<std::int64_t>(before.st_mtim.tv_sec));
    record.putNumber(static_cast<std::int64_t>(before.st_mtim.tv_nsec));
    record.putNumber(static_cast<std::int64_t>(before.st_ctim.tv_sec));
    record.putNumber(static_cast<std::int64_t>(before.st_ctim.tv_nsec));
    record.put(digestOf(std::as_bytes(std::span(*headerPage))).bytes);
    const Digest128 ofDirection = directionDigest(direction);
    record.put(ofDirection.bytes);
    UVersionInfo icuVersion{};
    u_getVersion(icuVersion);
    record.put(std::as_bytes(std::span(icuVersion)));
    record.putNumber(formatVersion);
    record.putNumber(static_cast<std::uint32_t>(std::endian::native == std::endian::little));
    record.putNumber(static_cast<std::uint32_t>(sizeof(std::size_t)));

    DigestStream name;
    name.add(std::as_bytes(std::span(canonical.native())));
    name.add(ofDirection.bytes);
    identity.cacheName_ = name.finish().hex();
    identity.headerPage_ = std::move(*headerPage);
    return identity;
}

}  // namespace velorin
