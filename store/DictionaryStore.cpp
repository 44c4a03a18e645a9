#include "store/DictionaryStore.h"

#include "jet/JetHeader.h"
#include "store/ShellQuoted.h"
#include "store/StoreError.h"
#include "store/cache/CacheIdentity.h"
#include "store/cache/MappedSnapshot.h"
#include "store/cache/SnapshotCache.h"
#include "store/file/DatabaseFile.h"
#include "store/file/MdbTableReader.h"
#include "store/index/DictionaryIndexes.h"
#include "store/index/HeadwordIndex.h"
#include "store/index/SnapshotSections.h"
#include "store/text/UnicodeText.h"
#include "store/threads/ItemRuns.h"
#include "store/threads/MallocRetentionLimit.h"
#include "store/threads/PartsRead.h"

#include <array>
#include <exception>
#include <mutex>
#include <stdexcept>

namespace velorin {
namespace {

constexpr std::array headwordColumns{ColumnRequest{"wordID", ColumnKind::Number},
                                     ColumnRequest{"word", ColumnKind::Text}};
constexpr std::array meaningColumns{ColumnRequest{"wordID", ColumnKind::Number},
                                    ColumnRequest{"meaning", ColumnKind::Text},
                                    ColumnRequest{"sampleStatement", ColumnKind::Text}};

std::optional<WordId> wordIdOf(const FieldValue& value) {
    return value.isNull ? std::nullopt : WordId::ofNumber(value.number);
}

std::optional<std::string_view> textOf(const FieldValue& value) {
    return value.isNull ? std::nullopt : std::optional<std::string_view>(value.text);
}

// A file with a database password opens only with that password as the credential; a file
// without one holds no accounts and opens with any credential.
void checkCredential(std::span<const unsigned char> headerPage, const std::string& credential) {
    const std::string password = jet::decodePassword(headerPage);
    if (!password.empty() && password != credential) throw notAValidPassword();
}

// A table found, or the error of finding it, which its reading raises.
struct FoundTable {
    std::optional<MdbTableReader::Table> table;
    std::exception_ptr error;
};

FoundTable findTableOrError(const MdbTableReader& reader, std::string_view name,
                            std::span<const ColumnRequest> columns) {
    FoundTable found;
    try {
        found.table.emplace(reader.findTable(name, columns));
    } catch (const StoreError&) {
        found.error = std::current_exception();
    }
    return found;
}

// A table read in parts at once, each part a run of its pages read into a builder of its own,
// and whether every part is read, so that one task can build the table's index while other tasks
// still read the parts of another table.
template <class Builder>
class TableParts {
public:
    TableParts(std::size_t pages, const Executor& executor)
        : runs_(pages, executor.threads()), builders_(runs_.count()), read_(runs_.count()) {}

    std::size_t count() const { return runs_.count(); }
    std::size_t pageCount(std::size_t part) const { return runs_.end(part) - runs_.first(part); }

    // Reads the part with readPages(builder, firstPage, endPage).
    template <class ReadPages>
    void read(std::size_t part, ReadPages readPages) {
        read_.read([&] { readPages(builders_[part], runs_.first(part), runs_.end(part)); });
    }

    // Waits until every part is read, then hands the builders to build(builders); nothing is
    // built when a part failed, whose error its reading raises.
    template <class Build>
    void buildOnceRead(Build build) {
        if (read_.wait()) build(std::move(builders_));
    }

private:
    ItemRuns runs_;
    std::vector<Builder> builders_;
    PartsRead read_;
};

}  // namespace

struct DictionaryStore::Snapshot {
    // The snapshot that views the sections of a cache, its structures checked. Raises
    // InconsistentSnapshot when they make none.
    static std::unique_ptr<Snapshot> fromCache(const MappedSnapshot& cache, const Executor& executor) {
        auto snapshot = std::make_unique<Snapshot>();
        snapshot->indexes = DictionaryIndexes::fromSections(
            cache.sections(), std::make_shared<const UseCheck>(cache.useCheck()), executor);
        snapshot->mapping = cache.mapping();
        return snapshot;
    }

    DictionaryIndexes indexes;
    // The mapped cache that the indexes view, when they come from one.
    std::shared_ptr<const FileMapping> mapping;
    // The headwords keyed ignoring accents, made when first asked for: only the command line's
    // lookup asks, and the window's open keeps its time and memory. Made from the indexes, it
    // stays in memory and is not cached: it would cost every first open its time and every cache
    // its size, for the one tool that asks for it.
    mutable std::once_flag accentlessMade;
    mutable HeadwordIndex accentless;
};

// The reading of the file's two tables into a snapshot, on the executor's threads: the tables are
// found first, then each table's parts are read and its index built, every step a task of one call.
class DictionaryStore::TablesRead {
public:
    // Read one after the other, the headword table would be found and read whole before the
    // meanings table is looked for; an error of finding the meanings table is therefore raised
    // only when reading the headwords raised none.
    TablesRead(const MdbTableReader& reader, const DictionaryDirection& direction, const Executor& executor)
        : reader_(reader),
          direction_(direction),
          executor_(executor),
          headwordTable_(reader.findTable(direction.headwordTable, headwordColumns)),
          meaningTable_(findTableOrError(reader, direction.meaningsTable, meaningColumns)),
          headwords_(headwordTable_.pageCount(), executor),
          meanings_(meaningTable_.table ? meaningTable_.table->pageCount() : 1, executor),
          pageBytes_(reader.headerPage().size()) {}

    // Each table's parts, then its index, built while the other table's parts are still read.
    // The headwords go first: their table is read in a fraction of the meanings' time, and their
    // index, the longer to build, then grows beside the reading of the meanings. The order of the
    // tasks is also the order of their errors, as a reading of one table after the other meets
    // them: reading any part fails with the same error (3343), and a failure to find the
    // meanings table comes only after the headwords were read.
    //
    // A table's reading holds its threads until its last part is read, so that the other table's
    // build, which begins before that, runs on the executor's threads to spare.
    std::unique_ptr<Snapshot> read() {
        // The headwords' collators and the meanings' NFC checks reach ICU's normalization data from
        // different threads at once: it is made before they start.
        loadNormalizationData();
        const std::size_t meaningStart = headwords_.count() + 1;
        executor_.run(meaningStart + meanings_.count() + 1, [&](std::size_t task) {
            if (task < headwords_.count()) {
                readHeadwords(task);
            } else if (task == headwords_.count()) {
                buildHeadwords();
            } else if (task < meaningStart + meanings_.count()) {
                readMeanings(task - meaningStart);
            } else {
                buildMeanings();
            }
        });
        return std::move(snapshot_);
    }

private:
    // Room for a part's rows is made once their number is known, and for its texts at about as
    // many bytes as its pages take: pages of it that are never written cost nothing.
    void readHeadwords(std::size_t part) {
        headwords_.read(part, [&](HeadwordIndex::Builder& builder, std::size_t firstPage, std::size_t endPage) {
            reader_.anotherHandle().readRows(
                headwordTable_, firstPage, endPage,
                [&](std::span<const FieldValue> row) {
                    if (!row[1].isNull) builder.add(row[1].text, wordIdOf(row[0]));
                },
                [&](std::size_t rows) { builder.reserve(rows, headwords_.pageCount(part) * pageBytes_); });
        });
    }

    void buildHeadwords() {
        headwords_.buildOnceRead([&](std::vector<HeadwordIndex::Builder> parts) {
            snapshot_->indexes.headwords =
                HeadwordIndex::Builder::build(std::move(parts), direction_.headwordAlphabet, executor_);
        });
    }

    void readMeanings(std::size_t part) {
        meanings_.read(part, [&](MeaningIndex::Builder& builder, std::size_t firstPage, std::size_t endPage) {
            if (meaningTable_.error) std::rethrow_exception(meaningTable_.error);
            reader_.anotherHandle().readRows(
                *meaningTable_.table, firstPage, endPage,
                [&](std::span<const FieldValue> row) {
                    builder.add(wordIdOf(row[0]), textOf(row[1]), textOf(row[2]), row[1].textBelowU0300);
                },
                [&](std::size_t rows) { builder.reserve(rows, meanings_.pageCount(part) * pageBytes_); });
        });
    }

    void buildMeanings() {
        meanings_.buildOnceRead([&](std::vector<MeaningIndex::Builder> parts) {
            snapshot_->indexes.meanings = MeaningIndex::Builder::build(std::move(parts), executor_);
        });
    }

    const MdbTableReader& reader_;
    const DictionaryDirection& direction_;
    const Executor& executor_;
    const MdbTableReader::Table headwordTable_;
    const FoundTable meaningTable_;
    TableParts<HeadwordIndex::Builder> headwords_;
    TableParts<MeaningIndex::Builder> meanings_;
    const std::size_t pageBytes_;
    std::unique_ptr<Snapshot> snapshot_ = std::make_unique<Snapshot>();
};

DictionaryStore::DictionaryStore(const DictionaryDirection& direction, std::string credential,
                                 std::filesystem::path file, std::optional<std::filesystem::path> cacheFolder)
    : direction_(direction),
      credential_(std::move(credential)),
      file_(std::move(file)),
      cacheFolder_(std::move(cacheFolder)) {}

DictionaryStore::~DictionaryStore() = default;

std::filesystem::path DictionaryStore::shownFileName() const { return shownNameOf(file_); }

std::optional<std::filesystem::path> DictionaryStore::cacheFolder(bool enabled) {
    return enabled ? SnapshotCache::defaultFolder() : std::nullopt;
}

void DictionaryStore::open() { open(Executor()); }

void DictionaryStore::open(unsigned threads) { open(Executor(threads)); }

void DictionaryStore::open(const Executor& executor) {
    // Held until the parts read and every other temporary of the open are freed, whether it
    // succeeds or fails.
    const MallocRetentionLimit retentionLimit;
    std::unique_ptr<Snapshot> snapshot = read(executor);
    const std::lock_guard lock(snapshotsChanging_);
    snapshots_.clear();
    current_.store(snapshot.get());
    snapshots_.push_back(std::move(snapshot));
}

std::unique_ptr<DictionaryStore::Snapshot> DictionaryStore::read(const Executor& executor) const {
    const std::optional<CacheIdentity> identity =
        cacheFolder_ ? CacheIdentity::of(file_, direction_) : std::optional<CacheIdentity>();
    if (!identity) return readTables(executor);
    const SnapshotCache cache(*cacheFolder_);
    if (std::optional<MappedSnapshot> cached = cache.load(*identity, executor)) {
        try {
            std::unique_ptr<Snapshot> snapshot = Snapshot::fromCache(*cached, executor);
            // A cache is saved only from a file that passed every check and whose tables were
            // read without an error, and is believed only while the file is that very one, to
            // its header page and change time: the file's own errors (3024, 3051, 3078, 3265,
            // 3343) cannot have appeared since. The credential is the caller's, and is checked
            // against the file's header page as the reading of the file checks it.
            checkCredential(identity->headerPage(), credential_);
            return snapshot;
        } catch (const InconsistentSnapshot&) {
            // Set aside: the file is read and the cache written anew.
        }
    }
    return readTablesAndSave(*identity, executor);
}

std::unique_ptr<DictionaryStore::Snapshot> DictionaryStore::readTablesAndSave(const CacheIdentity& identity,
                                                                              const Executor& executor) const {
    std::unique_ptr<Snapshot> snapshot = readTables(executor);
    // Saved only when the file stayed as it was while it was read, so that the cache holds what
    // its identity names.
    if (CacheIdentity::of(file_, direction_) == identity) {
        SectionsOut sections;
        snapshot->indexes.addSections(sections);
        SnapshotCache(*cacheFolder_).save(identity, sections.sections(), executor);
    }
    return snapshot;
}

std::unique_ptr<DictionaryStore::Snapshot> DictionaryStore::readTables(const Executor& executor) const {
    const MdbTableReader reader(file_, betweenQuotes(shownFileName().native()));
    checkCredential(reader.headerPage(), credential_);
    return TablesRead(reader, direction_, executor).read();
}

const DictionaryStore::Snapshot& DictionaryStore::currentSnapshot() const {
    const Snapshot* snapshot = current_.load();
    if (snapshot == nullptr) throw std::logic_error("the dictionary store is queried before it is opened");
    return *snapshot;
}

const DictionaryStore::Snapshot& DictionaryStore::readAgain(const Snapshot& damaged) const {
    const std::lock_guard lock(snapshotsChanging_);
    if (const Snapshot* current = current_.load(); current != &damaged) return *current;
    const Executor executor;
    const std::optional<CacheIdentity> identity = CacheIdentity::of(file_, direction_);
    // The cache written anew replaces the damaged one, which the damaged snapshot still maps.
    std::unique_ptr<Snapshot> snapshot = identity ? readTablesAndSave(*identity, executor) : readTables(executor);
    current_.store(snapshot.get());
    snapshots_.push_back(std::move(snapshot));
    return *snapshots_.back();
}

template <class Query>
auto DictionaryStore::answer(Query query) const {
    const Snapshot& snapshot = currentSnapshot();
    try {
        return query(snapshot);
    } catch (const InconsistentSnapshot&) {
        // Only a cache's bytes checked on use raise it, and a snapshot read from the file has none.
        return query(readAgain(snapshot));
    }
}

const HeadwordIndex& DictionaryStore::headwordsUnder(MatchRule rule) const {
    const Snapshot& snapshot = currentSnapshot();
    if (rule == MatchRule::KeepingAccents) return snapshot.indexes.headwords;
    // Made once, on the first query that asks, while any other such query waits for it.
    std::call_once(snapshot.accentlessMade, [&] {
        snapshot.accentless = snapshot.indexes.headwords.underRule(rule, direction_.headwordAlphabet, Executor());
    });
    return snapshot.accentless;
}

std::vector<std::string_view> DictionaryStore::listHeadwords(std::string_view pattern, MatchRule rule) const {
    return headwordsUnder(rule).find(pattern);
}

std::vector<std::string_view> DictionaryStore::listUnmarkedHeadwords(std::string_view pattern, MatchRule rule) const {
    return headwordsUnder(rule).find(pattern, HeadwordIndex::Marked::LeftOut);
}

std::optional<WordId> DictionaryStore::findHeadwordId(std::string_view headword, std::size_t occurrence) const {
    return currentSnapshot().indexes.headwords.idOf(headword, occurrence);
}

std::vector<std::string_view> DictionaryStore::listMeanings(WordId wordId) const {
    return answer([&](const Snapshot& snapshot) { return snapshot.indexes.meanings.meaningsOf(wordId); });
}

std::optional<std::string_view> DictionaryStore::findSampleStatement(WordId wordId, std::string_view meaning) const {
    return answer([&](const Snapshot& snapshot) { return snapshot.indexes.meanings.sampleFor(wordId, meaning); });
}

}  // namespace velorin
