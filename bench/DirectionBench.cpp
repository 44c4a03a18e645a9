#include "bench/DirectionBench.h"

#include "bench/BareMdbReader.h"
#include "bench/BaselineKeystroke.h"
#include "bench/MdbSqlHeadwords.h"
#include "bench/MemoryUse.h"
#include "bench/PinnedCpus.h"
#include "bench/SqliteDictionary.h"
#include "bench/Timing.h"
#include "lookup/MemoryLookupView.h"
#include "lookup/WordLookup.h"
#include "store/DictionaryStore.h"
#include "store/threads/UsableCpus.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <stdexcept>

namespace velorin::bench {
namespace {

using Unit = Comparison::Unit;

constexpr std::uint32_t findTextSeed = 20240601;
constexpr std::size_t textsPerKind = 10;
constexpr std::size_t mdbSqlTextsPerKind = 3;  // a full scan of the file per query: few suffice
constexpr const char* noMatchText = "qxqz";

// The keystroke ratio targets hold for prefixes from 100 thousand headwords up.
constexpr std::size_t prefixTargetsFrom = 100'000;
constexpr double sqliteKeystrokeLimit = 0.5;
constexpr double tunedSqliteKeystrokeLimit = 0.05;
constexpr double mdbSqlKeystrokeLimit = 0.01;
// A keystroke that ignores accents searches an index of the same kind as the plain keystroke's,
// but its groups merge every spelling with and without accents, so that it lists several times
// the headwords: four times the plain keystroke's limit against SQLite tuned's four queries,
// which keep accents and case.
constexpr double accentlessKeystrokeLimit = 4 * tunedSqliteKeystrokeLimit;
// `open` uses the cores; the bare read stays on one. From a million headwords, where the open's
// fixed costs weigh least: at most 0.15 of the bare read on a machine of 8 or more, half of it
// with two. Below: half of it with 8 or more, no longer than it with two.
constexpr unsigned manyCores = 8;
constexpr int pinnedCores = 2;
constexpr std::size_t closeOpenTargetsFrom = 1'000'000;
struct OpenLimits {
    double manyCores;
    double twoCores;
};
constexpr OpenLimits openLimits{0.5, 1};
constexpr OpenLimits closeOpenLimits{0.15, 0.5};
constexpr double memoryLimit = 1.25;
// The program's resident growth against the heap its store holds, the store opened on every
// thread, as a dictionary window opens it.
constexpr double programResidentLimit = 1.5;
// The open with a cache folder: the first, which reads the file and writes the cache, at most
// 1.3 times the open without one; at a million headwords a later open that maps the cache within
// 5 ms; the cache file at most 1.3 times the texts it holds.
constexpr double firstOpenLimit = 1.3;
constexpr double cachedOpenSeconds = 0.005;
constexpr double cacheFileLimit = 1.3;
const SamplingPlan cachedOpenPlan{5, 100, std::chrono::seconds(1), true};

// At a million headwords one turn of open and bare read outlasts the budget: five turns, so that a
// median is not decided by one slow phase of a shared machine (single samples differ by half).
const SamplingPlan openPlan{5, 10, std::chrono::seconds(3), true};
const SamplingPlan queryPlan{5, 200, std::chrono::milliseconds(200), true};
const SamplingPlan mdbSqlPlan{1, 5, std::chrono::milliseconds(500), false};
// A keystroke is sampled on every text and engine briefly in each of the rounds (see
// sampleInRounds), so that Velorin's keystroke of a microsecond and SQLite's of milliseconds
// meet the same phases of the machine.
constexpr int keystrokeRounds = 4;
const SamplingPlan keystrokeRoundPlan{1, 50, std::chrono::milliseconds(50), true};

// The rows of one direction's two tables, as the bare reader gives them.
struct TableContents {
    std::vector<std::string> headwords;
    double textBytes = 0;  // UTF-8 bytes of every word, meaning and sample sentence
};

void readBothTables(BareMdbReader& reader, const DictionaryDirection& direction,
                    const BareMdbReader::RowVisitor& headwordRow, const BareMdbReader::RowVisitor& meaningRow) {
    reader.forEachRow(direction.headwordTable, {"wordID", "word"}, headwordRow);
    reader.forEachRow(direction.meaningsTable, {"wordID", "meaning", "sampleStatement"}, meaningRow);
}

TableContents readContents(const std::filesystem::path& file, const DictionaryDirection& direction) {
    TableContents contents;
    BareMdbReader reader(file);
    readBothTables(
        reader, direction,
        [&](std::span<const std::string_view> row) {
            contents.headwords.emplace_back(row[1]);
            contents.textBytes += static_cast<double>(row[1].size());
        },
        [&](std::span<const std::string_view> row) {
            contents.textBytes += static_cast<double>(row[1].size() + row[2].size());
        });
    return contents;
}

// `open`, against libmdb reading every row of the two tables and nothing more: its floor. Only
// `open` is timed, not the release of the store.
std::pair<Duration, Duration> openAndBareReadMedians(const std::filesystem::path& file,
                                                     const DictionaryDirection& direction,
                                                     const std::string& credential) {
    const auto [open, bareRead] = sampleInTurns(
        openPlan,
        [&] {
            DictionaryStore store(direction, credential, file);
            return timeOnce([&] { store.open(); });
        },
        [&] {
            return timeOnce([&] {
                std::size_t bytes = 0;
                BareMdbReader reader(file);
                const auto countBytes = [&](std::span<const std::string_view> row) {
                    for (const std::string_view field : row) bytes += field.size();
                };
                readBothTables(reader, direction, countBytes, countBytes);
                if (bytes == 0) throw std::runtime_error("the bare read found no text");
            });
        });
    return {median(open), median(bareRead)};
}

// The open that reads the file and writes its cache, in turns with the open without a cache; the
// open that maps the cache the first one wrote; and the bytes of that cache. Only the opens are
// timed, not the release of the stores.
struct CachedOpens {
    Duration first;
    Duration withoutCache;
    Duration mapped;
    double cacheBytes = 0;
};

CachedOpens cachedOpens(const std::filesystem::path& file, const DictionaryDirection& direction,
                        const std::string& credential) {
    const std::filesystem::path folder =
        std::filesystem::absolute(file.string() + ".cache") / direction.commandLineName;
    const auto [first, withoutCache] = sampleInTurns(
        openPlan,
        [&] {
            std::filesystem::remove_all(folder);
            DictionaryStore store(direction, credential, file, folder);
            return timeOnce([&] { store.open(); });
        },
        [&] {
            DictionaryStore store(direction, credential, file);
            return timeOnce([&] { store.open(); });
        });
    CachedOpens opens{median(first), median(withoutCache), {}, 0};
    for (const auto& cache : std::filesystem::directory_iterator(folder))
        opens.cacheBytes += static_cast<double>(cache.file_size());
    opens.mapped = median(sampleMeasured(cachedOpenPlan, [&] {
        DictionaryStore store(direction, credential, file, folder);
        return timeOnce([&] { store.open(); });
    }));
    return opens;
}

// Median over every text of a kind, each text measured by its own samples.
template <class Measure>
Duration medianOverTexts(const std::vector<std::string>& texts, std::size_t maxTexts, Measure&& measure) {
    std::vector<Duration> samples;
    for (std::size_t i = 0; i < std::min(texts.size(), maxTexts); ++i) {
        auto textSamples = measure(texts[i]);
        samples.insert(samples.end(), textSamples.begin(), textSamples.end());
    }
    return median(samples);
}

// The median keystroke of each engine over every text, from samples taken in rounds: a block is
// one engine on one text.
template <std::size_t Engines>
std::array<Duration, Engines> keystrokeMedians(
    const std::vector<std::string>& texts,
    const std::array<std::function<void(const std::string&)>, Engines>& engines) {
    const auto blocks = sampleInRounds(keystrokeRounds, texts.size() * Engines, [&](std::size_t i) {
        return sample(keystrokeRoundPlan, [&] { engines[i % Engines](texts[i / Engines]); });
    });
    std::array<std::vector<Duration>, Engines> samples;
    for (std::size_t i = 0; i < blocks.size(); ++i)
        samples[i % Engines].insert(samples[i % Engines].end(), blocks[i].begin(), blocks[i].end());
    std::array<Duration, Engines> medians;
    for (std::size_t engine = 0; engine < Engines; ++engine) medians[engine] = median(samples[engine]);
    return medians;
}

// The inputs that the later queries of a keystroke receive, as the lookup derives them.
struct QueryInputs {
    std::string pattern;
    std::optional<std::string> headword;
    std::optional<WordId> wordId;
    std::optional<std::string> meaning;
};

QueryInputs queryInputs(const DictionaryStore& store, const std::string& findText) {
    QueryInputs inputs{headwordPattern(findText), {}, {}, {}};
    const auto headwords = store.listHeadwords(inputs.pattern);
    if (headwords.empty()) return inputs;
    inputs.headword = std::string(headwords.front());
    inputs.wordId = store.findHeadwordId(*inputs.headword);
    if (!inputs.wordId) return inputs;
    const auto meanings = store.listMeanings(*inputs.wordId);
    if (!meanings.empty()) inputs.meaning = std::string(meanings.front());
    return inputs;
}

// The two SQLite baselines, each with the name its rows show.
struct SqliteBaseline {
    std::string name;
    SqliteDictionary& engine;
};

// Each of the four queries on Velorin's store and on both SQLite baselines, with the same inputs.
std::vector<Comparison> compareQueries(const DictionaryStore& store, const std::vector<SqliteBaseline>& baselines,
                                       const FindTextKind& kind) {
    std::vector<QueryInputs> inputs;
    for (const std::string& text : kind.texts) inputs.push_back(queryInputs(store, text));

    std::vector<Comparison> rows;
    const auto compare = [&](const std::string& query, auto&& velorinQuery, auto&& sqliteQuery) {
        std::vector<Duration> velorinSamples;
        std::vector<std::vector<Duration>> baselineSamples(baselines.size());
        for (const QueryInputs& input : inputs) {
            auto v = sample(queryPlan, [&] { velorinQuery(input); });
            velorinSamples.insert(velorinSamples.end(), v.begin(), v.end());
            for (std::size_t b = 0; b < baselines.size(); ++b) {
                auto s = sample(queryPlan, [&] { sqliteQuery(baselines[b].engine, input); });
                baselineSamples[b].insert(baselineSamples[b].end(), s.begin(), s.end());
            }
        }
        for (std::size_t b = 0; b < baselines.size(); ++b)
            rows.push_back({query + ", " + kind.name, median(velorinSamples).count(), baselines[b].name,
                            median(baselineSamples[b]).count(), Unit::Seconds, std::nullopt});
    };
    compare(
        "listHeadwords", [&](const QueryInputs& in) { store.listHeadwords(in.pattern); },
        [](SqliteDictionary& sqlite, const QueryInputs& in) { sqlite.listHeadwords(in.pattern); });
    compare(
        "findHeadwordId", [&](const QueryInputs& in) { store.findHeadwordId(in.headword.value_or("")); },
        [](SqliteDictionary& sqlite, const QueryInputs& in) { sqlite.findHeadwordId(in.headword.value_or("")); });
    compare(
        "listMeanings", [&](const QueryInputs& in) { store.listMeanings(in.wordId.value_or(0)); },
        // The synthetic dictionaries' wordIDs are Long: the cast is exact.
        [](SqliteDictionary& sqlite, const QueryInputs& in) {
            sqlite.listMeanings(static_cast<std::int64_t>(in.wordId.value_or(0).value()));
        });
    compare(
        "findSampleStatement",
        [&](const QueryInputs& in) { store.findSampleStatement(in.wordId.value_or(0), in.meaning.value_or("")); },
        [](SqliteDictionary& sqlite, const QueryInputs& in) {
            sqlite.findSampleStatement(static_cast<std::int64_t>(in.wordId.value_or(0).value()),
                                       in.meaning.value_or(""));
        });
    return rows;
}

}  // namespace

std::string directionName(const DictionaryDirection& direction) {
    return direction == ZazakiToTurkish ? "zza→tr" : "tr→zza";
}

DirectionBenchResult benchDirection(const std::filesystem::path& file, const DictionaryDirection& direction,
                                    const std::string& credential) {
    DirectionBenchResult result;
    auto& rows = result.comparisons;
    const TableContents contents = readContents(file, direction);
    const bool prefixTargets = contents.headwords.size() >= prefixTargetsFrom;

    // One store opened and released first loads what every store shares once per process (the
    // collation data, libmdb's converters), so that only the store's own memory is counted.
    DictionaryStore(direction, credential, file).open(1);
    // The program's store, opened on every thread as a window opens it: what the process holds
    // afterwards, without a trim of its own, against the heap of the snapshot.
    double programHeap = 0;
    double programResident = 0;
    {
        const std::size_t heapBefore = liveHeapBytes();
        const std::size_t residentBefore = trimmedResidentBytes();
        DictionaryStore program(direction, credential, file);
        program.open();
        programHeap = static_cast<double>(liveHeapBytes() - heapBefore);
        programResident = static_cast<double>(residentBytes()) - static_cast<double>(residentBefore);
    }
    // The store itself, opened on one thread: the snapshot is the same for any thread count, and
    // one thread leaves no arenas of others behind to blur the resident set against the text.
    const std::size_t heapBefore = liveHeapBytes();
    const std::size_t residentBefore = trimmedResidentBytes();
    DictionaryStore store(direction, credential, file);
    store.open(1);
    const double heapHeld = static_cast<double>(liveHeapBytes() - heapBefore);
    const double residentAdded = static_cast<double>(trimmedResidentBytes()) - static_cast<double>(residentBefore);

    const auto [open, bareRead] = openAndBareReadMedians(file, direction, credential);
    const OpenLimits limits = contents.headwords.size() >= closeOpenTargetsFrom ? closeOpenLimits : openLimits;
    rows.push_back({"open", open.count(), "bare libmdb read", bareRead.count(), Unit::Seconds,
                    usableCpuCount() >= manyCores ? limits.manyCores : limits.twoCores});
    if (const PinnedCpus pinned(pinnedCores); pinned.pinned()) {
        const auto [pinnedOpen, pinnedBareRead] = openAndBareReadMedians(file, direction, credential);
        rows.push_back({"open, 2 cores", pinnedOpen.count(), "bare libmdb read", pinnedBareRead.count(), Unit::Seconds,
                        limits.twoCores});
    }
    const CachedOpens cached = cachedOpens(file, direction, credential);
    rows.push_back({"first open, writing the cache", cached.first.count(), "open without a cache",
                    cached.withoutCache.count(), Unit::Seconds, firstOpenLimit});
    rows.push_back({"open with a valid cache", cached.mapped.count(), "limit", cachedOpenSeconds, Unit::Seconds,
                    contents.headwords.size() >= closeOpenTargetsFrom ? std::optional(1.0) : std::nullopt});
    rows.push_back(
        {"cache file", cached.cacheBytes, "UTF-8 text bytes", contents.textBytes, Unit::Bytes, cacheFileLimit});
    rows.push_back(
        {"memory after open (heap)", heapHeld, "UTF-8 text bytes", contents.textBytes, Unit::Bytes, memoryLimit});
    rows.push_back({"memory after open (resident)", residentAdded, "UTF-8 text bytes", contents.textBytes, Unit::Bytes,
                    memoryLimit});
    rows.push_back({"resident after open (program)", programResident, "heap after open", programHeap, Unit::Bytes,
                    programResidentLimit});

    if (!store.listHeadwords(headwordPattern(noMatchText)).empty())
        throw std::runtime_error(std::string("the no-match text \"") + noMatchText + "\" matches a headword");
    const auto findTexts = pickFindTexts(contents.headwords, textsPerKind, findTextSeed, noMatchText);

    BareMdbReader source(file);
    SqliteDictionary sqlite(direction, source, SqliteSetup::AsItComes);
    SqliteDictionary tunedSqlite(direction, source, SqliteSetup::Tuned);
    const std::vector<SqliteBaseline> baselines{{"SQLite", sqlite}, {"SQLite tuned", tunedSqlite}};
    MdbSqlHeadwords mdbSql(file);

    MemoryLookupView view;
    WordLookup lookup(store, view);
    view.connect(lookup);

    // The index that ignores accents is made by the first listing that asks for it, once: that
    // listing is timed alone, against the open, and the heap it adds against the texts.
    const std::size_t heapBeforeAccentless = liveHeapBytes();
    const Duration accentlessBuild = timeOnce([&] { store.listHeadwords("%", MatchRule::IgnoringAccents); });
    rows.push_back({"index ignoring accents, made once", accentlessBuild.count(), "open", open.count(), Unit::Seconds,
                    std::nullopt});
    rows.push_back({"memory of that index (heap)", static_cast<double>(liveHeapBytes() - heapBeforeAccentless),
                    "UTF-8 text bytes", contents.textBytes, Unit::Bytes, std::nullopt});
    MemoryLookupView accentlessView;
    WordLookup accentlessLookup(store, accentlessView, MatchRule::IgnoringAccents);
    accentlessView.connect(accentlessLookup);

    for (const FindTextKind& kind : findTexts) {
        if (kind.name == "2-char prefix") {
            const auto queries = compareQueries(store, baselines, kind);
            rows.insert(rows.end(), queries.begin(), queries.end());
        }
        const std::array<std::function<void(const std::string&)>, 3> engines{
            [&](const std::string& text) { view.changeFindText(text); },
            [&](const std::string& text) { runBaselineKeystroke(sqlite, direction, text); },
            [&](const std::string& text) { runBaselineKeystroke(tunedSqlite, direction, text); }};
        const auto medians = keystrokeMedians(kind.texts, engines);
        const Duration keystroke = medians[0];
        const Duration plainKeystroke = medians[1];
        const Duration tunedKeystroke = medians[2];
        const Duration mdbSqlQuery = medianOverTexts(kind.texts, mdbSqlTextsPerKind, [&](const std::string& text) {
            return sample(mdbSqlPlan, [&] { mdbSql.listHeadwords(direction.headwordTable, headwordPattern(text)); });
        });
        result.keystrokes.push_back({kind, keystroke.count()});
        const bool targeted = kind.isPrefix && prefixTargets;
        const auto keystrokeRow = [&](const std::string& against, Duration baseline, double limit) {
            rows.push_back({"keystroke, " + kind.name, keystroke.count(), against, baseline.count(), Unit::Seconds,
                            targeted ? std::optional(limit) : std::nullopt});
        };
        keystrokeRow("SQLite, 4 queries", plainKeystroke, sqliteKeystrokeLimit);
        keystrokeRow("SQLite tuned, 4 queries", tunedKeystroke, tunedSqliteKeystrokeLimit);
        keystrokeRow("mdbtools, 1 query", mdbSqlQuery, mdbSqlKeystrokeLimit);
        if (kind.name == "2-char prefix" || kind.name == "3-char prefix") {
            const std::array<std::function<void(const std::string&)>, 2> accentEngines{
                [&](const std::string& text) { accentlessView.changeFindText(text); },
                [&](const std::string& text) { runBaselineKeystroke(tunedSqlite, direction, text); }};
            const auto accentMedians = keystrokeMedians(kind.texts, accentEngines);
            rows.push_back({"keystroke ignoring accents, " + kind.name, accentMedians[0].count(),
                            "SQLite tuned, 4 queries", accentMedians[1].count(), Unit::Seconds,
                            targeted ? std::optional(accentlessKeystrokeLimit) : std::nullopt});
        }
    }
    return result;
}

}  // namespace velorin::bench
