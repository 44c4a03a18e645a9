// velorin-batch-bench: velorin-lookup --batch against sdcv on the same thousand headwords of the
// synthetic dictionary, each program run as a user runs it, the words on its standard input.
//
//     velorin-batch-bench [--data DIR] [--headwords N] [--words N] [--runs N]
//
// The synthetic dictionary (N headwords, 1 million unless told) is generated into DIR once, and
// its Zazaki to Turkish StarDict export (with dictzip when installed) beside it; the words are
// every k-th headword of that export's index, so that each has an entry for sdcv to show. Each
// command runs once untimed (sdcv writes its index cache, the files come into the page cache),
// then `runs` times in turns; the table gives the medians and the fastest runs.

#include "bench/SyntheticDictionaryCache.h"
#include "bench/TextTable.h"
#include "tools/synth/SyntheticDictionary.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Options {
    fs::path data = "bench-data";
    std::size_t headwords = 1'000'000;
    std::size_t words = 1000;
    int runs = 5;
};

std::size_t parseCount(const std::string& option, const std::string& text) {
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value == 0)
        throw std::invalid_argument(option + " needs a positive number, not '" + text + "'");
    return value;
}

Options parseOptions(int argc, char* argv[]) {
    Options options;
    for (int index = 1; index < argc; ++index) {
        const std::string option = argv[index];
        if (index + 1 == argc) throw std::invalid_argument(option + " needs a value");
        const std::string value = argv[++index];
        if (option == "--data")
            options.data = value;
        else if (option == "--headwords")
            options.headwords = parseCount(option, value);
        else if (option == "--words")
            options.words = parseCount(option, value);
        else if (option == "--runs")
            options.runs = static_cast<int>(parseCount(option, value));
        else
            throw std::invalid_argument("unknown option " + option);
    }
    return options;
}

// Runs the command with the file as standard input and the given file as standard output, and
// returns the wall-clock seconds from the start until its end.
double run(const std::vector<std::string>& command, const fs::path& input, const fs::path& output,
           const std::vector<std::string>& environment) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> arguments = command;
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables = environment;
    for (char** entry = environ; *entry != nullptr; ++entry) variables.emplace_back(*entry);
    std::vector<char*> envp;
    envp.reserve(variables.size() + 1);
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int error = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error("cannot start " + command.front());
    int status = 0;
    waitpid(child, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(command.front() + " failed");
    return std::chrono::duration<double>(end - start).count();
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every k-th word of a StarDict index, `count` of them.
std::vector<std::string> wordsOfIndex(const fs::path& idx, std::size_t count) {
    const std::string bytes = readFile(idx);
    std::vector<std::string> all;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = bytes.find('\0', at);
        all.push_back(bytes.substr(at, end - at));
        at = end + 9;
    }
    std::vector<std::string> chosen;
    const std::size_t step = std::max<std::size_t>(all.size() / count, 1);
    for (std::size_t index = 0; index < all.size() && chosen.size() < count; index += step)
        chosen.push_back(all[index]);
    return chosen;
}

std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

struct Timings {
    std::vector<double> seconds;

    double median() const {
        std::vector<double> sorted = seconds;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }
    double fastest() const { return *std::min_element(seconds.begin(), seconds.end()); }
};

std::string format(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", seconds);
    return text;
}

std::string formatRatio(double ratio) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", ratio);
    return text;
}

}  // namespace

int main(int argc, char* argv[]) {
    try {
        const Options options = parseOptions(argc, argv);
        const velorin::bench::SyntheticDictionaryCache cache(
            options.data, [](std::size_t size, std::uint32_t seed, const fs::path& out) {
                velorin::synth::writeSyntheticDictionary({size, seed}, out);
            });
        std::cerr << "dictionary of " << options.headwords << " headwords...\n";
        const fs::path database = fs::absolute(cache.dictionary(options.headwords, 1));

        // An empty settings folder: the synthetic dictionary opens with any credential.
        const fs::path scratch = fs::absolute(options.data) / "batch-bench";
        fs::create_directories(scratch / "config");
        fs::create_directories(scratch / "home");
        const std::vector<std::string> environment{
            "XDG_CONFIG_HOME=" + (scratch / "config").string(), "XDG_CONFIG_DIRS=" + (scratch / "config").string(),
            "HOME=" + (scratch / "home").string(), "XDG_CACHE_HOME=" + (scratch / "home" / ".cache").string(),
            "LC_ALL=C.UTF-8"};

        // sdcv reads DIR/dic/; the export is kept with the dictionary.
        const fs::path stardict = database.string() + ".stardict";
        const fs::path folder = stardict / "dic" / "zazaki-turkish";
        if (!fs::exists(folder / "zazaki-turkish.ifo")) {
            std::cerr << "exporting it to StarDict...\n";
            fs::create_directories(stardict / "dic");
            run({VELORIN_EXPORT_TOOL, "--database", database.string(), "zazaki-turkish", folder.string()}, "/dev/null",
                "/dev/null", environment);
        }

        const std::vector<std::string> words = wordsOfIndex(folder / "zazaki-turkish.idx", options.words);
        const fs::path input = scratch / "words.txt";
        {
            std::ofstream out(input, std::ios::binary);
            for (const std::string& word : words) out << word << '\n';
        }
        const fs::path empty = scratch / "empty.txt";
        std::ofstream(empty).close();
        const fs::path output = scratch / "output.txt";

        const std::vector<std::string> velorin{VELORIN_LOOKUP_TOOL, "--batch", "--database", database.string(),
                                               "zazaki-turkish"};
        // sdcv tuned for the task: exact matches only (no fuzzy search for similar words), only
        // this data folder (no system or user dictionaries to load), UTF-8 both ways; its own
        // offset cache (.idx.oft) is written on the first, untimed run. It reads words from its
        // standard input only without --non-interactive (sdcv 0.5 says "There are no
        // words/phrases to translate" with it), printing a prompt before each answer.
        const std::vector<std::string> sdcv{"sdcv",           "--exact-search",  "--utf8-input",
                                            "--utf8-output",  "--only-data-dir", "--data-dir",
                                            stardict.string()};

        // One untimed run each, which also checks that both answer every word.
        run(velorin, input, output, environment);
        const std::string velorinAnswers = readFile(output);
        run(sdcv, input, output, environment);
        run(sdcv, input, output, environment);
        const std::string sdcvAnswers = readFile(output);
        const std::size_t velorinFound = countOf(velorinAnswers, "\"selectedWord\": 0");
        const std::size_t sdcvFound = countOf(sdcvAnswers, "-->Zazaki-Tırki");

        Timings velorinBatch, sdcvBatch, velorinOpen, sdcvOpen;
        for (int round = 0; round < options.runs; ++round) {
            velorinBatch.seconds.push_back(run(velorin, input, output, environment));
            sdcvBatch.seconds.push_back(run(sdcv, input, output, environment));
            velorinOpen.seconds.push_back(run(velorin, empty, output, environment));
            sdcvOpen.seconds.push_back(run(sdcv, empty, output, environment));
        }

        std::cout << options.words << " headwords of the " << options.headwords
                  << "-headword synthetic dictionary on standard input, Zazaki to Turkish; " << options.runs
                  << " runs each, in turns\n"
                  << "answered: velorin-lookup " << velorinFound << ", sdcv " << sdcvFound << " of " << words.size()
                  << "\n\n";
        velorin::bench::TextTable table(
            {{"measure"}, {"velorin-lookup", true}, {"sdcv", true}, {"ratio", true}, {"target", true}, {"met"}});
        const auto addRow = [&](const std::string& measure, double ours, double theirs, bool hasTarget) {
            const double ratio = ours / theirs;
            table.addRow({measure, format(ours), format(theirs), formatRatio(ratio), hasTarget ? "≤ 2.00" : "",
                          hasTarget ? (ratio <= 2.0 ? "yes" : "NO") : ""});
        };
        addRow("batch, median", velorinBatch.median(), sdcvBatch.median(), true);
        addRow("batch, fastest", velorinBatch.fastest(), sdcvBatch.fastest(), false);
        addRow("empty input (the open), median", velorinOpen.median(), sdcvOpen.median(), false);
        addRow("batch less the open, median", velorinBatch.median() - velorinOpen.median(),
               sdcvBatch.median() - sdcvOpen.median(), false);
        table.print(std::cout);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "velorin-batch-bench: " << error.what() << '\n';
        return 1;
    }
}
