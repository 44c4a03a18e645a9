#include "store/DictionaryStore.h"

#include "jet/JetHeader.h"
#include "store/StoreError.h"
#include "store/file/MdbTableReader.h"
#include "store/index/HeadwordIndex.h"
#include "store/index/MeaningIndex.h"
#include "store/text/UnicodeText.h"
#include "store/threads/ItemRuns.h"
#include "store/threads/ParallelTasks.h"
#include "store/threads/PartsRead.h"
#include "store/threads/ReturnedMemory.h"
#include "store/threads/ThreadCrew.h"
#include "store/threads/UsableCpus.h"

#include <algorithm>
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

}  // namespace

struct DictionaryStore::Snapshot {
    HeadwordIndex headwords;
    MeaningIndex meanings;
    // The headwords keyed ignoring accents, made when first asked for: only the command line's
    // lookup asks, and the window's open keeps its time and memory.
    mutable std::once_flag accentlessMade;
    mutable HeadwordIndex accentless;
};

DictionaryStore::DictionaryStore(const DictionaryDirection& direction, std::string credential,
                                 std::filesystem::path file)
    : direction_(direction), credential_(std::move(credential)), file_(std::move(file)) {}

DictionaryStore::~DictionaryStore() = default;

void DictionaryStore::open() { open(usableCpuCount()); }

void DictionaryStore::open(unsigned threads) {
    limitMallocRetention();
    snapshot_ = read(threads);
    // The parts read and every other temporary of the open are freed by now.
    returnFreedMemory();
}

std::unique_ptr<DictionaryStore::Snapshot> DictionaryStore::read(unsigned threads) const {
    const MdbTableReader reader(file_, file_.string());
    checkCredential(reader.headerPage(), credential_);

    // Read one after the other, the headword table would be found and read whole before the
    // meanings table is looked for; an error of finding the meanings table is therefore raised
    // only when reading the headwords raised none.
    const MdbTableReader::Table headwordTable = reader.findTable(direction_.headwordTable, headwordColumns);
    std::optional<MdbTableReader::Table> meaningTable;
    std::exception_ptr meaningTableError;
    try {
        meaningTable.emplace(reader.findTable(direction_.meaningsTable, meaningColumns));
    } catch (const StoreError&) {
        meaningTableError = std::current_exception();
    }

    const ItemRuns headwordParts(headwordTable.pageCount(), threads);
    const ItemRuns meaningParts(meaningTable ? meaningTable->pageCount() : 1, threads);
    const std::size_t headwordTasks = headwordParts.count();
    const std::size_t meaningTasks = meaningParts.count();
    std::vector<HeadwordIndex::Builder> headwords(headwordTasks);
    std::vector<MeaningIndex::Builder> meanings(meaningTasks);
    PartsRead headwordsRead(headwordTasks);
    PartsRead meaningsRead(meaningTasks);
    auto snapshot = std::make_unique<Snapshot>();
    // Room for a part's rows is made once their number is known, and for its texts at about as
    // many bytes as its pages take: pages of it that are never written cost nothing.
    const std::size_t pageBytes = reader.headerPage().size();
    const auto readHeadwords = [&](std::size_t part) {
        headwordsRead.read([&] {
            HeadwordIndex::Builder& builder = headwords[part];
            reader.anotherHandle().readRows(
                headwordTable, headwordParts.first(part), headwordParts.end(part),
                [&](std::span<const FieldValue> row) {
                    if (!row[1].isNull) builder.add(row[1].text, wordIdOf(row[0]));
                },
                [&](std::size_t rows) {
                    builder.reserve(rows, (headwordParts.end(part) - headwordParts.first(part)) * pageBytes);
                });
        });
    };
    const auto buildHeadwords = [&] {
        if (headwordsRead.wait())
            snapshot->headwords =
                HeadwordIndex::Builder::build(std::move(headwords), direction_.headwordAlphabet, threads);
    };
    const auto readMeanings = [&](std::size_t part) {
        meaningsRead.read([&] {
            if (meaningTableError) std::rethrow_exception(meaningTableError);
            MeaningIndex::Builder& builder = meanings[part];
            reader.anotherHandle().readRows(
                *meaningTable, meaningParts.first(part), meaningParts.end(part),
                [&](std::span<const FieldValue> row) {
                    builder.add(wordIdOf(row[0]), textOf(row[1]), textOf(row[2]), row[1].textBelowU0300);
                },
                [&](std::size_t rows) {
                    builder.reserve(rows, (meaningParts.end(part) - meaningParts.first(part)) * pageBytes);
                });
        });
    };
    const auto buildMeanings = [&] {
        if (meaningsRead.wait()) snapshot->meanings = MeaningIndex::Builder::build(std::move(meanings), threads);
    };

    // The headwords' collators and the meanings' NFC checks reach ICU's normalization data from
    // different threads at once: it is made before they start.
    loadNormalizationData();

    // Each table's parts, then its index, built while the other table's parts are still read.
    // The headwords go first: their table is read in a fraction of the meanings' time, and their
    // index, the longer to build, then grows beside the reading of the meanings. The order of the
    // tasks is also the order of their errors, as a reading of one table after the other meets
    // them: reading any part fails with the same error (3343), and a failure to find the
    // meanings table comes only after the headwords were read.
    const std::size_t meaningStart = headwordTasks + 1;
    // Every step of both builds runs its tasks on the threads of one crew, twice the threads
    // besides this one: a table's reading holds its threads until its last part is read, so that
    // the other table's build, which begins before that, finds threads of its own to spare.
    const ThreadCrew crew(2 * (std::max(threads, 1U) - 1));
    runInParallel(headwordTasks + 1 + meaningTasks + 1, threads, [&](std::size_t task) {
        if (task < headwordTasks) {
            readHeadwords(task);
        } else if (task == headwordTasks) {
            buildHeadwords();
        } else if (task < meaningStart + meaningTasks) {
            readMeanings(task - meaningStart);
        } else {
            buildMeanings();
        }
    });
    return snapshot;
}

const DictionaryStore::Snapshot& DictionaryStore::openedSnapshot() const {
    if (!snapshot_) throw std::logic_error("the dictionary store is queried before it is opened");
    return *snapshot_;
}

const HeadwordIndex& DictionaryStore::headwordsUnder(MatchRule rule) const {
    const Snapshot& snapshot = openedSnapshot();
    if (rule == MatchRule::KeepingAccents) return snapshot.headwords;
    // Made once, on the first query that asks, while any other such query waits for it.
    std::call_once(snapshot.accentlessMade, [&] {
        snapshot.accentless = snapshot.headwords.underRule(rule, direction_.headwordAlphabet, usableCpuCount());
    });
    return snapshot.accentless;
}

std::vector<std::string_view> DictionaryStore::listHeadwords(std::string_view pattern, MatchRule rule) const {
    return headwordsUnder(rule).find(pattern);
}

std::vector<std::string_view> DictionaryStore::listUnmarkedHeadwords(std::string_view pattern, MatchRule rule) const {
    return headwordsUnder(rule).find(pattern, HeadwordIndex::Marked::LeftOut);
}

std::optional<WordId> DictionaryStore::findHeadwordId(std::string_view headword) const {
    return openedSnapshot().headwords.idOf(headword);
}

std::vector<std::string_view> DictionaryStore::listMeanings(WordId wordId) const {
    return openedSnapshot().meanings.meaningsOf(wordId);
}

std::optional<std::string_view> DictionaryStore::findSampleStatement(std::string_view meaning) const {
    return openedSnapshot().meanings.sampleFor(meaning);
}

}  // namespace velorin
