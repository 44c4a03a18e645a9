#pragma once

#include "store/DictionaryDirection.h"
#include "store/Executor.h"
#include "store/TextMatching.h"
#include "store/WordId.h"

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velorin {

class CacheIdentity;
class HeadwordIndex;

// Read access to the dictionary database for one direction, the one it is made for.
//
// `open` checks the file and the credential (it must equal the file's database password, when
// the file has one) and reads the direction's headword and meanings tables once into memory;
// every query is answered from that snapshot, so a keystroke never touches the disk. Texts are
// UTF-8. The views returned point into the store's own memory and stay valid as long as the
// store lives. Every failure is raised as a StoreError, which names the file by shownFileName().
//
// A store given a cache folder keeps the snapshot it read there, in a file of its own, and a
// later open, in any process, maps that file instead of reading the tables again, as long as the
// database file is the very one it was made from. The answers, and the errors, are the same
// with and without a cache: a query that finds a part of the cache damaged, which an open does
// not read whole, reads the file again and answers from it, the views given before still valid.
class DictionaryStore {
public:
    static constexpr std::string_view databaseFileName = "Zozizaro.mdb";

    explicit DictionaryStore(const DictionaryDirection& direction, std::string credential,
                             std::filesystem::path file = std::filesystem::path(databaseFileName),
                             std::optional<std::filesystem::path> cacheFolder = std::nullopt);
    ~DictionaryStore();
    DictionaryStore(const DictionaryStore&) = delete;
    DictionaryStore& operator=(const DictionaryStore&) = delete;

    // Reads with as many threads as the process may use CPUs.
    void open();
    // Reads with up to `threads` threads; the snapshot and any error are the same for any number.
    void open(unsigned threads);
    // Reads on the executor's threads.
    void open(const Executor& executor);

    // The direction whose tables the store reads.
    const DictionaryDirection& direction() const { return direction_; }
    // The file's name in the store's errors: absolute and lexically normal, as Access names it.
    std::filesystem::path shownFileName() const;

    // The user's cache folder for the stores' snapshots when `enabled`; nothing when it is not,
    // or when the environment names no such folder.
    static std::optional<std::filesystem::path> cacheFolder(bool enabled);

    // `word` of every headword matching the LIKE pattern under the match rule, in the alphabet's
    // order. The first listing that ignores accents makes the keys for it, a pass over every
    // headword; the store may be queried from several threads at once all the same.
    std::vector<std::string_view> listHeadwords(std::string_view pattern,
                                                MatchRule rule = MatchRule::KeepingAccents) const;
    // The same without the marked headwords, those whose `word` holds headwordMarker.
    std::vector<std::string_view> listUnmarkedHeadwords(std::string_view pattern,
                                                        MatchRule rule = MatchRule::KeepingAccents) const;
    // `wordID` of the row that the occurrence-th item (0 for the first) of the word list with the
    // headword's text stands for: the word list gives each row an item of its own, rows of equal
    // words in row order. Of the rows whose `word` equals the headword after NFC, those with the
    // headword's very bytes are counted, or all of them when none has those bytes. Nothing when
    // there are not that many, or when that row's `wordID` is NULL or NaN.
    std::optional<WordId> findHeadwordId(std::string_view headword, std::size_t occurrence = 0) const;
    // `meaning` of every row of the meanings table whose `wordID` equals the wordId as a number,
    // in row order.
    std::vector<std::string_view> listMeanings(WordId wordId) const;
    // The sample sentence of the headword's meaning: `sampleStatement` of the first row of the
    // meanings table with the wordId and the meaning text; when that row has no sentence (NULL,
    // empty or blanks alone) or there is no such row, that of the first row anywhere whose
    // `meaning` equals the text, so that a sentence written once for a shared meaning is shown
    // for every headword with it. Meanings equal after NFC.
    std::optional<std::string_view> findSampleStatement(WordId wordId, std::string_view meaning) const;

private:
    struct Snapshot;
    class TablesRead;  // the reading of the two tables into a snapshot
    // The snapshot of the file as it is now.
    std::unique_ptr<Snapshot> read(const Executor& executor) const;
    // The snapshot of the file read from its tables, with the errors of the file.
    std::unique_ptr<Snapshot> readTables(const Executor& executor) const;
    // The same, saved in the cache folder as the identity's when the file kept it while it was read.
    std::unique_ptr<Snapshot> readTablesAndSave(const CacheIdentity& identity, const Executor& executor) const;
    // The snapshot that queries read.
    const Snapshot& currentSnapshot() const;
    // The file read again in place of a snapshot whose cache was found damaged, once for all the
    // queries that found it.
    const Snapshot& readAgain(const Snapshot& damaged) const;
    // query(snapshot) from the current snapshot, or from the file read again when that finds its
    // cache damaged.
    template <class Query>
    auto answer(Query query) const;
    // The snapshot's headwords keyed by the rule.
    const HeadwordIndex& headwordsUnder(MatchRule rule) const;

    DictionaryDirection direction_;
    std::string credential_;
    std::filesystem::path file_;
    std::optional<std::filesystem::path> cacheFolder_;
    // Every snapshot since the open, the current one last: the views of the queries point into
    // any of them. Guarded by the mutex, which also keeps two queries from reading the file again.
    mutable std::mutex snapshotsChanging_;
    mutable std::vector<std::unique_ptr<Snapshot>> snapshots_;
    mutable std::atomic<const Snapshot*> current_{nullptr};
};

}  // namespace velorin
