#include "bench/WindowBench.h"

#include "bench/Timing.h"
#include "windows/DictionaryWindow.h"
#include "windows/DictionaryWindowKind.h"

#include <QApplication>
#include <QLineEdit>
#include <QSettings>

#include <cstdlib>
#include <optional>
#include <stdexcept>

namespace velorin::bench {
namespace {

constexpr double frameSeconds = 0.016;
constexpr double everyHeadwordSeconds = 0.3;
constexpr std::size_t windowTargetsFrom = 1'000'000;

// Every text is sampled briefly in each of the rounds (see sampleInRounds).
constexpr int windowRounds = 5;
// Per text and round: one untimed run, then 1 to 20 samples, stopping once they add up to 60 ms.
// Five rounds thus give each text 5 to 100 samples.
const SamplingPlan windowRoundPlan{1, 20, std::chrono::milliseconds(60), true};

// The window opens Zozizaro.mdb in the working directory: a directory of its own per file holds
// a link of that name, and the working directory is that directory while the window lives.
class WorkingDirectoryWithDictionary {
public:
    explicit WorkingDirectoryWithDictionary(const std::filesystem::path& file)
        : previous_(std::filesystem::current_path()) {
        const std::filesystem::path directory = file.parent_path() / (file.stem().string() + ".window");
        std::filesystem::create_directories(directory);
        const std::filesystem::path link = directory / std::string(DictionaryStore::databaseFileName);
        // A link from an earlier run or the other direction may be there, and creating a symlink
        // fails on an existing name. This removes the link, not the dictionary.
        std::filesystem::remove(link);
        // The target is made absolute because a relative one would be resolved from the link's own
        // directory.
        std::filesystem::create_symlink(std::filesystem::absolute(file), link);
        // Comes last, since the paths above may be relative to the old working directory.
        std::filesystem::current_path(directory);
    }
    // Going back lets a relative data directory resolve again for the next dictionary.
    ~WorkingDirectoryWithDictionary() { std::filesystem::current_path(previous_); }
    WorkingDirectoryWithDictionary(const WorkingDirectoryWithDictionary&) = delete;
    WorkingDirectoryWithDictionary& operator=(const WorkingDirectoryWithDictionary&) = delete;

private:
    std::filesystem::path previous_;
};

}  // namespace

void useBenchSettings(const std::filesystem::path& directory, const std::string& credential) {
    const std::filesystem::path absolute = std::filesystem::absolute(directory);
    std::filesystem::create_directories(absolute / "Velorin");
    setenv("XDG_CONFIG_HOME", absolute.c_str(), 1);
    // The windows keep their caches beside the settings, not in the user's cache folder.
    setenv("XDG_CACHE_HOME", (absolute / "cache").c_str(), 1);
    QSettings settings(QString::fromStdString((absolute / "Velorin" / "Velorin.conf").string()), QSettings::IniFormat);
    settings.setValue(QStringLiteral("database/credential"), QString::fromStdString(credential));
    settings.sync();
}

std::vector<Comparison> benchWindow(const std::filesystem::path& file, std::size_t headwords,
                                    const DictionaryWindowKind& kind, const std::vector<KeystrokeMedian>& measured) {
    const std::optional<double> windowLimit = headwords >= windowTargetsFrom ? std::optional(1.0) : std::nullopt;
    // Declared before the window, so it is destroyed after it.
    const WorkingDirectoryWithDictionary workingDirectory(file);
    DictionaryWindow window(kind);
    window.show();
    QApplication::processEvents();
    auto* find = window.findChild<QLineEdit*>(QStringLiteral("txtFind"));
    if (find == nullptr) throw std::logic_error("the dictionary window has no txtFind");

    // The blocks of the rounds are the texts of every kind, one after the other.
    std::vector<std::pair<std::size_t, QString>> texts;  // the kind's place in `measured`, the text
    // Here `kind` is an index into `measured` and hides the window kind of the same name.
    for (std::size_t kind = 0; kind < measured.size(); ++kind)
        for (const std::string& text : measured[kind].kind.texts)
            texts.emplace_back(kind, QString::fromStdString(text));
    const auto textSamples = sampleInRounds(windowRounds, texts.size(), [&](std::size_t i) {
        // Emptying the box first makes every sample a change of the text, as a keystroke is.
        auto block = sampleMeasured(windowRoundPlan, [&] {
            // Outside the timer, so the work of clearing is not counted.
            find->clear();
            return timeOnce([&] { find->setText(texts[i].second); });
        });
        // Handles events left pending by the block, such as repaints, outside the timed part.
        QApplication::processEvents();
        return block;
    });
    // Joins the texts of a kind: three texts over five rounds give at least 15 samples for one
    // median.
    std::vector<std::vector<Duration>> samples(measured.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        samples[texts[i].first].insert(samples[texts[i].first].end(), textSamples[i].begin(), textSamples[i].end());

    std::vector<Comparison> comparisons;
    for (std::size_t kind = 0; kind < measured.size(); ++kind) {
        // The kind's name picks the yardstick below, so these strings must match the names given
        // where the keystrokes were measured; any other name is held against the in-memory time.
        const KeystrokeMedian& memory = measured[kind];
        const double seconds = median(samples[kind]).count();
        const std::string measure = "window keystroke, " + memory.kind.name;
        if (memory.kind.name == "2-char prefix")
            comparisons.push_back(
                {measure, seconds, "one frame", frameSeconds, Comparison::Unit::Seconds, windowLimit});
        else if (memory.kind.name == "\"%\"")
            comparisons.push_back({measure, seconds, "limit for every headword", everyHeadwordSeconds,
                                   Comparison::Unit::Seconds, windowLimit});
        else
            comparisons.push_back(
                {measure, seconds, "in-memory view", memory.seconds, Comparison::Unit::Seconds, std::nullopt});
    }
    return comparisons;
}

}  // namespace velorin::bench
