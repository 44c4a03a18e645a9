#include "store/cache/SnapshotCache.h"

#include "store/Executor.h"
#include "store/cache/CacheFileFormat.h"
#include "tests/store/cache/SmallDictionary.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace velorin {
namespace {

namespace fs = std::filesystem;

// The places of the header's fields, as the cache file's layout gives them.
constexpr std::size_t fileBytesAt = 16;
constexpr std::size_t headerBytesAt = 24;
constexpr std::size_t sectionCountAt = 32;
constexpr std::size_t identityAt = 40;
constexpr std::size_t tableAt = identityAt + CacheIdentity::recordBytes;
constexpr std::size_t tableEntryBytes = 24;

CacheIdentity identityOf(const fs::path& database, const DictionaryDirection& direction = ZazakiToTurkish) {
    return CacheIdentity::of(database, direction).value();
}

// Sections of many sizes: empty ones, ones shorter than an alignment, and one that runs over
// more than one checksum block.
std::vector<std::vector<std::byte>> sampleContents() {
    std::vector<std::vector<std::byte>> contents;
    std::mt19937 random(7);
    for (const std::size_t size : {std::size_t{0}, std::size_t{3}, std::size_t{100}, cachefile::blockBytes + 12345,
                                   std::size_t{0}, std::size_t{65}}) {
        std::vector<std::byte>& section = contents.emplace_back(size);
        std::generate(section.begin(), section.end(), [&] { return static_cast<std::byte>(random()); });
    }
    return contents;
}

// The contents as sections, every second one (the long one among them) checked on use.
std::vector<SnapshotSection> spansOf(const std::vector<std::vector<std::byte>>& contents) {
    std::vector<SnapshotSection> sections;
    for (std::size_t i = 0; i < contents.size(); ++i) sections.push_back({contents[i], i % 2 == 1});
    return sections;
}

std::uint64_t numberAt(const std::string& bytes, std::size_t at) {
    std::uint64_t number = 0;
    std::memcpy(&number, bytes.data() + at, sizeof number);
    return number;
}

void setNumberAt(std::string& bytes, std::size_t at, std::uint64_t number) {
    std::memcpy(bytes.data() + at, &number, sizeof number);
}

void reseal(std::string& bytes) {
    cachefile::resealCacheFile(std::as_writable_bytes(std::span(bytes.data(), bytes.size())));
}

std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

void setModifiedTime(const fs::path& file, std::time_t seconds) {
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

class SnapshotCacheTest : public ::testing::Test {
protected:
    // Whether the sections loaded are those saved, byte for byte and checked as they were
    // listed, each aligned in memory and passing its check on use.
    static ::testing::AssertionResult holdsTheContents(const std::optional<MappedSnapshot>& snapshot,
                                                       const std::vector<std::vector<std::byte>>& contents) {
        if (!snapshot) return ::testing::AssertionFailure() << "nothing was loaded";
        const std::vector<SnapshotSection> saved = spansOf(contents);
        if (snapshot->sections().size() != contents.size())
            return ::testing::AssertionFailure() << snapshot->sections().size() << " sections";
        for (std::size_t i = 0; i < contents.size(); ++i) {
            const SnapshotSection& section = snapshot->sections()[i];
            if (!std::ranges::equal(section.bytes, contents[i]))
                return ::testing::AssertionFailure() << "section " << i << " differs";
            if (section.checkedOnUse != saved[i].checkedOnUse)
                return ::testing::AssertionFailure() << "section " << i << " is checked otherwise";
            if (section.checkedOnUse && !snapshot->useCheck()(section.bytes))
                return ::testing::AssertionFailure() << "section " << i << " fails its check on use";
            if (reinterpret_cast<std::uintptr_t>(section.bytes.data()) % cachefile::sectionAlignment != 0)
                return ::testing::AssertionFailure() << "section " << i << " is not aligned";
        }
        return ::testing::AssertionSuccess();
    }

    void save() const { cache.save(identity, spansOf(contents), executor); }
    std::optional<MappedSnapshot> load() const { return cache.load(identity, executor); }

    // The bytes of the cache file just saved.
    std::string savedBytes() const {
        save();
        return testing::readBytes(cache.fileOf(identity));
    }

    // The snapshot of a cache file holding these bytes, when it is believed.
    std::optional<MappedSnapshot> loadFrom(const std::string& bytes) const {
        const fs::path file = cache.fileOf(identity);
        fs::remove(file);
        testing::writeBytes(file, bytes);
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
        return load();
    }

    const fs::path database = testing::writeTestDatabase(testing::smallDictionary);
    const CacheIdentity identity = identityOf(database);
    const fs::path folder = testing::makeTemporaryDirectory() / "cache" / "velorin";
    const SnapshotCache cache{folder};
    const Executor executor{4};
    const std::vector<std::vector<std::byte>> contents = sampleContents();
};

TEST_F(SnapshotCacheTest, LoadsWhatWasSaved) {
    EXPECT_FALSE(load());
    EXPECT_FALSE(fs::exists(folder)) << "loading made the folder";

    save();
    EXPECT_TRUE(holdsTheContents(load(), contents));

    EXPECT_EQ(filesIn(folder), std::vector<std::string>{cache.fileOf(identity).filename()});
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(folder.parent_path()).permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(cache.fileOf(identity)).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // Every section starts on a 64-byte boundary of the file itself.
    const auto snapshot = load();
    ASSERT_TRUE(snapshot);
    const auto* start = snapshot->mapping()->bytes().data();
    for (const SnapshotSection& section : snapshot->sections()) EXPECT_EQ((section.bytes.data() - start) % 64, 0);
}

// The checksums are made block by block on several threads, a block taking the end of one
// section, the padding and the sections after it: the file is the one that checksums made over
// its bytes in one pass describe, on any number of threads.
TEST_F(SnapshotCacheTest, SavesTheSameFileOnAnyNumberOfThreads) {
    const std::string onFour = savedBytes();
    ASSERT_GT(onFour.size(), cachefile::blockBytes);
    std::string resealed = onFour;
    reseal(resealed);
    EXPECT_TRUE(onFour == resealed) << "a checksum differs from the bytes it covers";
    cache.save(identity, spansOf(contents), Executor(1));
    EXPECT_TRUE(testing::readBytes(cache.fileOf(identity)) == onFour) << "one thread saved another file";
}

TEST_F(SnapshotCacheTest, KeepsSnapshotsOfNoSectionsAndOfEmptyOnes) {
    for (const std::vector<std::vector<std::byte>>& kept :
         {std::vector<std::vector<std::byte>>{}, std::vector<std::vector<std::byte>>(3)}) {
        cache.save(identity, spansOf(kept), executor);
        EXPECT_TRUE(holdsTheContents(load(), kept));
    }
}

TEST_F(SnapshotCacheTest, IsSetAsideForAnotherIdentity) {
    save();
    EXPECT_FALSE(cache.load(identityOf(database, TurkishToZazaki), executor));
    EXPECT_FALSE(cache.load(identityOf(testing::writeTestDatabase(testing::smallDictionary)), executor));

    ASSERT_EQ(::utimensat(AT_FDCWD, database.c_str(), nullptr, 0), 0);
    const CacheIdentity touched = identityOf(database);
    ASSERT_EQ(cache.fileOf(touched), cache.fileOf(identity));
    EXPECT_FALSE(cache.load(touched, executor));
}

TEST_F(SnapshotCacheTest, AChangedFilesCacheReplacesItsOldOne) {
    save();
    ASSERT_EQ(::utimensat(AT_FDCWD, database.c_str(), nullptr, 0), 0);
    const CacheIdentity changed = identityOf(database);
    const std::vector<std::vector<std::byte>> newContents(2, std::vector<std::byte>(10, std::byte{1}));
    cache.save(changed, spansOf(newContents), executor);

    EXPECT_TRUE(holdsTheContents(cache.load(changed, executor), newContents));
    EXPECT_FALSE(load());
    EXPECT_EQ(filesIn(folder).size(), 1U);
}

TEST_F(SnapshotCacheTest, TheMappingOutlivesTheCacheAndItsFile) {
    save();
    std::optional<MappedSnapshot> snapshot = load();
    ASSERT_TRUE(snapshot);
    const std::shared_ptr<const FileMapping> mapping = snapshot->mapping();
    const std::span<const std::byte> section = snapshot->sections()[3].bytes;
    fs::remove_all(folder);
    snapshot.reset();
    // Held by the mapping alone, as a view over it holds it.
    EXPECT_TRUE(std::ranges::equal(section, contents[3]));
}

TEST_F(SnapshotCacheTest, TheMappingIsSharedAndReadOnly) {
    save();
    const auto snapshot = load();
    ASSERT_TRUE(snapshot);
    std::ifstream maps("/proc/self/maps");
    std::string line;
    std::string found;
    while (std::getline(maps, line)) {
        if (line.ends_with(cache.fileOf(identity).string())) found = line;
    }
    ASSERT_FALSE(found.empty()) << "the cache file is not mapped";
    EXPECT_NE(found.find(" r--s "), std::string::npos) << found;
}

TEST_F(SnapshotCacheTest, KeepsTheNewestCachesOnly) {
    const std::time_t longAgo = std::time(nullptr) - 100000;
    std::vector<CacheIdentity> identities;
    for (std::size_t i = 0; i < SnapshotCache::keptCaches + 2; ++i) {
        identities.push_back(identityOf(testing::writeTestDatabase(testing::smallDictionary)));
        cache.save(identities.back(), spansOf(contents), executor);
        setModifiedTime(cache.fileOf(identities.back()), longAgo + static_cast<std::time_t>(i));
    }
    EXPECT_EQ(filesIn(folder).size(), SnapshotCache::keptCaches);
    for (std::size_t i = 0; i < identities.size(); ++i)
        EXPECT_EQ(cache.load(identities[i], executor).has_value(), i >= 2) << i;
}

TEST_F(SnapshotCacheTest, RemovesTheLeftoversOfSavesCutShortAndNothingElse) {
    save();
    const std::string stem = cache.fileOf(identity).stem();
    const std::vector<std::string> kept{cache.fileOf(identity).filename(), "notes.txt", stem + ".part-1-2",
                                        stem + ".snapshot.old"};
    const std::string abandoned = stem + ".part-1-1";
    for (const std::string& name : {kept[1], kept[2], kept[3], abandoned}) testing::writeBytes(folder / name, "x");
    setModifiedTime(folder / abandoned, std::time(nullptr) - 120);
    setModifiedTime(folder / kept[3], std::time(nullptr) - 120);

    save();
    std::vector<std::string> expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(filesIn(folder), expected);
}

// A cache file damaged in one way.
struct Damage {
    std::string name;
    std::function<void(std::string&)> apply;
};

// The header's size of a cache of sampleContents, and where its sections begin and end.
struct SampleLayout {
    std::size_t headerBytes;
    std::vector<std::pair<std::size_t, std::size_t>> sections;
};

SampleLayout sampleLayout(const std::string& bytes) {
    SampleLayout layout{numberAt(bytes, headerBytesAt), {}};
    for (std::size_t i = 0; i < numberAt(bytes, sectionCountAt); ++i) {
        const std::size_t offset = numberAt(bytes, tableAt + i * tableEntryBytes);
        layout.sections.emplace_back(offset, offset + numberAt(bytes, tableAt + i * tableEntryBytes + 8));
    }
    return layout;
}

// The ways to damage the cache file of sampleContents that holds the bytes.
std::vector<Damage> damages(const std::string& bytes) {
    const SampleLayout layout = sampleLayout(bytes);

    std::vector<Damage> found;
    const auto add = [&](std::string name, std::function<void(std::string&)> apply) {
        found.push_back({std::move(name), std::move(apply)});
    };
    const auto addResealed = [&](std::string name, std::function<void(std::string&)> apply) {
        add(name + "Resealed", [apply](std::string& cache) {
            apply(cache);
            reseal(cache);
        });
        add(std::move(name), std::move(apply));
    };

    std::vector<std::size_t> cuts{0,
                                  1,
                                  7,
                                  8,
                                  16,
                                  40,
                                  tableAt - 1,
                                  tableAt,
                                  tableAt + 1,
                                  layout.headerBytes - 1,
                                  layout.headerBytes,
                                  layout.headerBytes + 1,
                                  bytes.size() - 1};
    for (const auto& [start, end] : layout.sections) {
        cuts.insert(cuts.end(), {start + 1, end - 1 + (end == start)});
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    for (const std::size_t cut : cuts) {
        add("cutTo" + std::to_string(cut), [cut](std::string& cache) { cache.resize(cut); });
    }
    // Cut short with the header made to agree: the last section runs past the end.
    add("cutWithItsSizeRewritten", [](std::string& cache) {
        cache.resize(cache.size() - 1);
        setNumberAt(cache, fileBytesAt, cache.size());
        reseal(cache);
    });
    add("grownByAByte", [](std::string& cache) { cache.push_back('\0'); });

    const auto setField = [&](std::string name, std::size_t at, std::uint64_t value) {
        addResealed(std::move(name), [at, value](std::string& cache) { setNumberAt(cache, at, value); });
    };
    addResealed("signature", [](std::string& cache) { cache[3] = 'x'; });
    setField("fileBytesLess", fileBytesAt, bytes.size() - 1);
    setField("fileBytesMore", fileBytesAt, bytes.size() + 1);
    setField("fileBytesHuge", fileBytesAt, UINT64_MAX);
    setField("headerBytesZero", headerBytesAt, 0);
    setField("headerBytesUnaligned", headerBytesAt, layout.headerBytes + 1);
    setField("headerBytesLess", headerBytesAt, layout.headerBytes - 64);
    setField("headerBytesMore", headerBytesAt, layout.headerBytes + 64);
    setField("headerBytesPastTheEnd", headerBytesAt, bytes.size() + 64);
    setField("headerBytesHuge", headerBytesAt, UINT64_MAX - 63);
    setField("sectionCountMore", sectionCountAt, layout.sections.size() + 1);
    setField("sectionCountHuge", sectionCountAt, UINT64_MAX);
    setField("sectionCountTooManyForTheHeader", sectionCountAt, (layout.headerBytes - tableAt) / tableEntryBytes);
    for (std::size_t i = 0; i < CacheIdentity::recordBytes; ++i) {
        addResealed("identityByte" + std::to_string(i),
                    [i](std::string& cache) { cache[identityAt + i] = static_cast<char>(cache[identityAt + i] ^ 1); });
    }
    for (std::size_t i = 0; i < layout.sections.size(); ++i) {
        const std::size_t offsetAt = tableAt + i * tableEntryBytes;
        const auto [start, end] = layout.sections[i];
        const std::string section = "section" + std::to_string(i);
        setField(section + "Unaligned", offsetAt, start + 1);
        setField(section + "PastTheEnd", offsetAt, bytes.size() + 64);
        setField(section + "AtTheEnd", offsetAt + 8, bytes.size() - start + 1);
        setField(section + "SizeHuge", offsetAt + 8, UINT64_MAX);
        setField(section + "OffsetHuge", offsetAt, UINT64_MAX - 63);
        setField(section + "CheckedNeitherWay", offsetAt + 16, 2);
        setField(section + "InTheHeader", offsetAt, layout.headerBytes - 64);
        if (i > 0 && layout.sections[i - 1].first != start) {
            setField(section + "OverTheOneBefore", offsetAt, layout.sections[i - 1].first);
        }
        if (i > 0 && layout.sections[i - 1].second > layout.sections[i - 1].first + 64) {
            setField(section + "IntoTheOneBefore", offsetAt, layout.sections[i - 1].second / 64 * 64);
        }
    }
    // The table's entries of sections 1 and 3 swapped (they would be read in another order), and
    // the bytes of section 1 swapped with as many of section 3 in the file.
    addResealed("tableEntriesSwapped", [](std::string& cache) {
        std::swap_ranges(cache.data() + tableAt + tableEntryBytes, cache.data() + tableAt + 2 * tableEntryBytes,
                         cache.data() + tableAt + 3 * tableEntryBytes);
    });
    add("sectionBytesSwapped", [layout](std::string& cache) {
        const auto [first, firstEnd] = layout.sections[1];
        const std::size_t second = layout.sections[3].first;
        std::swap_ranges(cache.data() + first, cache.data() + firstEnd, cache.data() + second);
    });

    // A flipped bit anywhere: in every byte of the header, at the edges of every section, and at
    // places spread over the body.
    std::vector<std::size_t> flips;
    for (std::size_t at = 0; at < layout.headerBytes; ++at) flips.push_back(at);
    for (const auto& [start, end] : layout.sections) {
        if (end > start) flips.insert(flips.end(), {start, end - 1});
        if (end % 64 != 0 && end < bytes.size()) flips.push_back(end);  // in the padding after it
    }
    std::mt19937_64 random(11);
    for (int i = 0; i < 200; ++i) flips.push_back(layout.headerBytes + random() % (bytes.size() - layout.headerBytes));
    flips.push_back(bytes.size() - 1);
    std::sort(flips.begin(), flips.end());
    flips.erase(std::unique(flips.begin(), flips.end()), flips.end());
    for (const std::size_t at : flips) {
        add("flippedAt" + std::to_string(at),
            [at](std::string& cache) { cache[at] = static_cast<char>(cache[at] ^ 0x10); });
    }
    return found;
}

// Damage is found by the load, or else in the bytes of a section checked on use: the sections
// the load believes are then byte for byte those saved, checked as they were listed.
TEST_F(SnapshotCacheTest, EveryDamagedCacheIsSetAsideOrFailsItsCheckOnUse) {
    const std::string saved = savedBytes();
    ASSERT_TRUE(holdsTheContents(loadFrom(saved), contents)) << "the undamaged cache is set aside";
    std::size_t foundOnUse = 0;
    for (const Damage& damage : damages(saved)) {
        std::string damaged = saved;
        damage.apply(damaged);
        ASSERT_NE(damaged, saved) << damage.name;
        const std::optional<MappedSnapshot> snapshot = loadFrom(damaged);
        if (!snapshot) continue;
        EXPECT_FALSE(holdsTheContents(snapshot, contents)) << damage.name;
        const bool failsOnUse = std::ranges::any_of(snapshot->sections(), [&](const SnapshotSection& section) {
            return section.checkedOnUse && !snapshot->useCheck()(section.bytes);
        });
        EXPECT_TRUE(failsOnUse) << damage.name << " is believed";
        ++foundOnUse;
    }
    EXPECT_GT(foundOnUse, 0U) << "no damage was left to the checks on use";
}

// A damaged block of a section checked on use fails each check that reads it, and only those. (A
// block that also holds bytes of a section checked at the open is checked at the open.)
TEST_F(SnapshotCacheTest, TheCheckOnUseFindsTheDamagedBlockAlone) {
    const std::string saved = savedBytes();
    const SampleLayout layout = sampleLayout(saved);
    const std::size_t longStart = layout.sections[3].first;
    const std::size_t secondBlock = layout.headerBytes + cachefile::blockBytes;
    const std::size_t damagedAt = secondBlock + 10;
    ASSERT_LT(longStart, secondBlock);
    ASSERT_LT(damagedAt, layout.sections[3].second);
    std::string damaged = saved;
    damaged[damagedAt] = static_cast<char>(damaged[damagedAt] ^ 1);
    const std::optional<MappedSnapshot> snapshot = loadFrom(damaged);
    ASSERT_TRUE(snapshot) << "the load read a block checked on use";
    const std::span<const std::byte> section = snapshot->sections()[3].bytes;
    const UseCheck check = snapshot->useCheck();
    EXPECT_TRUE(check(section.first(secondBlock - longStart)));
    for (int time = 0; time < 2; ++time) {
        EXPECT_FALSE(check(section.subspan(damagedAt - longStart, 1))) << time;
        EXPECT_FALSE(check(section)) << time;
    }
    EXPECT_FALSE(check(std::as_bytes(std::span(saved))));  // bytes outside the mapping
}

TEST_F(SnapshotCacheTest, ResealingAnUndamagedCacheChangesNothing) {
    const std::string saved = savedBytes();
    std::string resealed = saved;
    reseal(resealed);
    EXPECT_EQ(resealed, saved);
}

// The folders and files that another user could have written, or that lead elsewhere.
TEST_F(SnapshotCacheTest, ACacheThatAnotherCouldHaveWrittenIsNotBelieved) {
    save();
    const fs::path file = cache.fileOf(identity);
    const fs::perms mine = fs::perms::owner_read | fs::perms::owner_write;
    for (const fs::perms open : {fs::perms::group_write, fs::perms::others_write}) {
        fs::permissions(file, mine | open);
        EXPECT_FALSE(load());
    }
    fs::permissions(file, mine | fs::perms::group_read | fs::perms::others_read);
    EXPECT_TRUE(load()) << "a cache that others may only read is set aside";
    fs::permissions(file, mine);

    for (const fs::perms open : {fs::perms::group_write, fs::perms::others_write}) {
        fs::permissions(folder, fs::perms::owner_all | open);
        EXPECT_FALSE(load());
    }
    fs::permissions(folder, fs::perms::owner_all);

    const fs::path elsewhere = testing::makeTemporaryDirectory() / "elsewhere.snapshot";
    fs::rename(file, elsewhere);
    fs::create_symlink(elsewhere, file);
    EXPECT_FALSE(load());

    fs::remove(file);
    fs::rename(elsewhere, file);
    ASSERT_TRUE(load());
    const fs::path linkedFolder = folder.parent_path() / "linked";
    fs::create_directory_symlink(folder, linkedFolder);
    const SnapshotCache linked(linkedFolder);
    EXPECT_FALSE(linked.load(identity, executor));
    ASSERT_EQ(::utimensat(AT_FDCWD, database.c_str(), nullptr, 0), 0);
    linked.save(identityOf(database), spansOf(contents), executor);
    EXPECT_FALSE(cache.load(identityOf(database), executor)) << "saved through a symbolic link";
}

TEST_F(SnapshotCacheTest, AnotherUsersCacheIsNotBelieved) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
    constexpr uid_t anotherUser = 4242;
    save();
    ASSERT_EQ(::chown(cache.fileOf(identity).c_str(), anotherUser, anotherUser), 0);
    EXPECT_FALSE(load());
    ASSERT_EQ(::chown(cache.fileOf(identity).c_str(), 0, 0), 0);
    ASSERT_TRUE(load());

    ASSERT_EQ(::chown(folder.c_str(), anotherUser, anotherUser), 0);
    EXPECT_FALSE(load());
    fs::remove(cache.fileOf(identity));
    save();
    EXPECT_FALSE(fs::exists(cache.fileOf(identity))) << "saved into another user's folder";
}

TEST_F(SnapshotCacheTest, ConcurrentSavesFromThreadsLeaveOneGoodCache) {
    constexpr int savers = 8;
    std::vector<std::thread> threads;
    threads.reserve(savers);
    std::atomic<int> wrongLoads = 0;
    for (int i = 0; i < savers; ++i) {
        threads.emplace_back([&] {
            save();
            // Each sees either no cache yet or a whole one.
            const auto snapshot = load();
            if (snapshot && !holdsTheContents(snapshot, contents)) ++wrongLoads;
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrongLoads, 0);
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{cache.fileOf(identity).filename()});
    EXPECT_TRUE(holdsTheContents(load(), contents));
}

TEST_F(SnapshotCacheTest, ConcurrentSavesFromProcessesLeaveOneGoodCache) {
    std::vector<pid_t> children;
    for (int i = 0; i < 4; ++i) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const Executor ownExecutor(1);
            cache.save(identity, spansOf(contents), executor);
            const auto snapshot = cache.load(identity, ownExecutor);
            ::_exit(snapshot && holdsTheContents(snapshot, contents) ? 0 : 1);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{cache.fileOf(identity).filename()});
    EXPECT_TRUE(holdsTheContents(load(), contents));
}

// A tmpfs of its own, unmounted with its owner.
class SmallFilesystem {
public:
    SmallFilesystem(const fs::path& where, const char* options) : where_(where) {
        fs::create_directories(where);
        mounted_ = ::mount("tmpfs", where.c_str(), "tmpfs", 0, options) == 0;
    }
    ~SmallFilesystem() {
        if (mounted_) ::umount2(where_.c_str(), MNT_DETACH);
    }
    SmallFilesystem(const SmallFilesystem&) = delete;
    SmallFilesystem& operator=(const SmallFilesystem&) = delete;

    bool mounted() const { return mounted_; }
    bool makeReadOnly() const {
        return ::mount("tmpfs", where_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    fs::path where_;
    bool mounted_ = false;
};

// Saves and loads with stdout and stderr captured, and returns what they were given.
std::string outputOf(const std::function<void()>& run) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    run();
    return ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
}

TEST_F(SnapshotCacheTest, AFullFilesystemKeepsNothingAndSaysNothing) {
    const fs::path mountPoint = testing::makeTemporaryDirectory() / "small";
    const SmallFilesystem small(mountPoint, "size=64k,mode=0700");
    if (!small.mounted()) GTEST_SKIP() << "mounting a tmpfs needs root";
    const SnapshotCache full(mountPoint / "velorin");

    EXPECT_EQ(outputOf([&] { full.save(identity, spansOf(contents), executor); }), "");
    EXPECT_FALSE(full.load(identity, executor));
    EXPECT_EQ(filesIn(mountPoint / "velorin"), std::vector<std::string>{}) << "a part was left behind";

    // A cache small enough to fit is kept there as anywhere.
    const std::vector<std::vector<std::byte>> fits(1, std::vector<std::byte>(1000, std::byte{3}));
    full.save(identity, spansOf(fits), executor);
    EXPECT_TRUE(holdsTheContents(full.load(identity, executor), fits));
}

TEST_F(SnapshotCacheTest, AReadOnlyFolderKeepsNothingAndSaysNothing) {
    const fs::path mountPoint = testing::makeTemporaryDirectory() / "readonly";
    const SmallFilesystem readOnly(mountPoint, "size=8m,mode=0700");
    if (!readOnly.mounted()) GTEST_SKIP() << "mounting a tmpfs needs root";
    const SnapshotCache before(mountPoint / "velorin");
    before.save(identity, spansOf(contents), executor);
    ASSERT_TRUE(readOnly.makeReadOnly());

    // The cache saved before is still believed; a new one is not kept.
    EXPECT_TRUE(holdsTheContents(before.load(identity, executor), contents));
    const CacheIdentity other = identityOf(database, TurkishToZazaki);
    EXPECT_EQ(outputOf([&] { before.save(other, spansOf(contents), executor); }), "");
    EXPECT_FALSE(before.load(other, executor));
    EXPECT_EQ(filesIn(mountPoint / "velorin").size(), 1U);

    const SnapshotCache missingFolder(mountPoint / "missing" / "velorin");
    EXPECT_EQ(outputOf([&] { missingFolder.save(identity, spansOf(contents), executor); }), "");
    EXPECT_FALSE(missingFolder.load(identity, executor));
}

TEST_F(SnapshotCacheTest, AFolderThatIsAFileKeepsNothing) {
    fs::create_directories(folder.parent_path());
    testing::writeBytes(folder, "not a folder");
    EXPECT_EQ(outputOf([&] { save(); }), "");
    EXPECT_FALSE(load());
    EXPECT_EQ(testing::readBytes(folder), "not a folder");
}

// Sets an environment variable for as long as it lives, or unsets it for a null value.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~EnvironmentVariable() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SnapshotCacheFolderTest, FollowsTheBaseDirectoryRules) {
    struct Case {
        const char* cacheHome;
        const char* home;
        std::optional<fs::path> folder;
    };
    const Case cases[] = {
        {"/var/cache/someone", "/home/someone", fs::path("/var/cache/someone/velorin")},
        {nullptr, "/home/someone", fs::path("/home/someone/.cache/velorin")},
        {"", "/home/someone", fs::path("/home/someone/.cache/velorin")},
        {"relative/cache", "/home/someone", fs::path("/home/someone/.cache/velorin")},
        {nullptr, nullptr, std::nullopt},
        {"relative/cache", "relative/home", std::nullopt},
    };
    for (const Case& c : cases) {
        const EnvironmentVariable cacheHome("XDG_CACHE_HOME", c.cacheHome);
        const EnvironmentVariable home("HOME", c.home);
        EXPECT_EQ(SnapshotCache::defaultFolder(), c.folder)
            << (c.cacheHome ? c.cacheHome : "(unset)") << ", " << (c.home ? c.home : "(unset)");
    }
}

}  // namespace
}  // namespace velorin
