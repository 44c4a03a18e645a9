// velorin-batch-bench: velorin-lookup --batch against sdcv on the same thousand headwords of the
// synthetic dictionary, each program run as a user runs it, the words on its standard input; one
// call of each for one word, in wall and CPU time; and the resident memory of two velorin-lookup
// processes that have the dictionary open at once.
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
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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

// The command's arguments and environment (the given variables before the process's own) as
// posix_spawn takes them; valid as long as this lives.
class SpawnArguments {
public:
    SpawnArguments(const std::vector<std::string>& command, const std::vector<std::string>& environment)
        : arguments_(command), variables_(environment) {
        for (char** entry = environ; *entry != nullptr; ++entry) variables_.emplace_back(*entry);
        for (std::string& argument : arguments_) argv_.push_back(argument.data());
        argv_.push_back(nullptr);
        for (std::string& variable : variables_) envp_.push_back(variable.data());
        envp_.push_back(nullptr);
    }
    char* const* argv() const { return argv_.data(); }
    char* const* envp() const { return envp_.data(); }

private:
    std::vector<std::string> arguments_;
    std::vector<std::string> variables_;
    std::vector<char*> argv_;
    std::vector<char*> envp_;
};

// How long a run took, by the clock and in CPU time of the process (user and system).
struct RunTime {
    double wall = 0;
    double cpu = 0;
};

// Runs the command with the file as standard input and the given file as standard output, and
// returns its times from the start until its end.
RunTime runTimed(const std::vector<std::string>& command, const fs::path& input, const fs::path& output,
                 const std::vector<std::string>& environment) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const SpawnArguments spawned(command, environment);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int error = posix_spawnp(&child, command.front().c_str(), &actions, nullptr, spawned.argv(), spawned.envp());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error("cannot start " + command.front());
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    // velorin-lookup exits with 1 when nothing was found, which the words chosen never are.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(command.front() + " failed");
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    return {std::chrono::duration<double>(end - start).count(), seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

double run(const std::vector<std::string>& command, const fs::path& input, const fs::path& output,
           const std::vector<std::string>& environment) {
    return runTimed(command, input, output, environment).wall;
}

// A process's resident memory from /proc/PID/smaps_rollup: what it shares with other processes
// (the pages of a mapped file that another maps too) and what it alone holds.
struct Resident {
    double shared = 0;
    double ownPages = 0;
};

Resident residentOf(pid_t process) {
    std::ifstream in("/proc/" + std::to_string(process) + "/smaps_rollup");
    Resident resident;
    // After the line of the mapping's range, one line a figure: "Shared_Clean:   1234 kB".
    for (std::string line; std::getline(in, line);) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::string name = line.substr(0, colon);
        const double bytes = std::strtod(line.c_str() + colon + 1, nullptr) * 1024;
        if (name == "Shared_Clean" || name == "Shared_Dirty") resident.shared += bytes;
        if (name == "Private_Clean" || name == "Private_Dirty") resident.ownPages += bytes;
    }
    return resident;
}

// velorin-lookup --batch started with pipes for its input and output, kept running until it is
// let go, so that its memory can be read while it holds the dictionary open.
class BatchProcess {
public:
    BatchProcess(const std::vector<std::string>& command, const std::vector<std::string>& environment) {
        int input[2];
        int output[2];
        if (pipe(input) != 0 || pipe(output) != 0) throw std::runtime_error("no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        for (const int unused : {input[1], output[0]}) posix_spawn_file_actions_addclose(&actions, unused);
        const SpawnArguments spawned(command, environment);
        const int error =
            posix_spawnp(&pid_, command.front().c_str(), &actions, nullptr, spawned.argv(), spawned.envp());
        posix_spawn_file_actions_destroy(&actions);
        close(input[0]);
        close(output[1]);
        toChild_ = input[1];
        fromChild_ = output[0];
        if (error != 0) throw std::runtime_error("cannot start " + command.front());
    }
    ~BatchProcess() {
        close(toChild_);
        close(fromChild_);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    BatchProcess(const BatchProcess&) = delete;
    BatchProcess& operator=(const BatchProcess&) = delete;

    // Looks the word up and waits for its answer line.
    void lookUp(const std::string& word) {
        const std::string line = word + "\n";
        if (write(toChild_, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            throw std::runtime_error("velorin-lookup took no word");
        for (char byte = 0; byte != '\n';)
            if (read(fromChild_, &byte, 1) != 1) throw std::runtime_error("velorin-lookup gave no answer");
    }
    Resident resident() const { return residentOf(pid_); }

private:
    pid_t pid_ = 0;
    int toChild_ = -1;
    int fromChild_ = -1;
};

// The StarDict folder without its .syn file (and the .ifo without its count), beside the export:
// sdcv's exact lookup then reads the index alone.
fs::path withoutSynonyms(const fs::path& stardict, const std::string& name) {
    fs::path copy = stardict.string() + ".nosyn";
    const fs::path folder = copy / "dic" / name;
    if (fs::exists(folder / (name + ".ifo"))) return copy;
    fs::create_directories(folder);
    for (const fs::directory_entry& entry : fs::directory_iterator(stardict / "dic" / name)) {
        const std::string file = entry.path().filename().string();
        if (file.ends_with(".syn") || file.ends_with(".oft") || file.ends_with(".ifo")) continue;
        fs::copy_file(entry.path(), folder / file, fs::copy_options::overwrite_existing);
    }
    std::ifstream ifo(stardict / "dic" / name / (name + ".ifo"));
    std::ofstream out(folder / (name + ".ifo"));
    for (std::string line; std::getline(ifo, line);)
        if (!line.starts_with("synwordcount=")) out << line << '\n';
    return copy;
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

        // One call for one word, in turns: velorin-lookup mapping the cache that the runs above
        // wrote, velorin-lookup reading the file, and sdcv's exact lookup in the export without
        // its .syn file (which sdcv reads whole at every start).
        const std::string& word = words[words.size() / 2];
        const fs::path plainStardict = withoutSynonyms(stardict, "zazaki-turkish");
        const std::vector<std::string> velorinCall{VELORIN_LOOKUP_TOOL, "--database", database.string(),
                                                   "zazaki-turkish", word};
        std::vector<std::string> velorinFileCall = velorinCall;
        velorinFileCall.insert(velorinFileCall.begin() + 1, "--no-cache");
        const std::vector<std::string> sdcvCall{"sdcv",         "--non-interactive",    "--exact-search",
                                                "--utf8-input", "--utf8-output",        "--only-data-dir",
                                                "--data-dir",   plainStardict.string(), word};
        runTimed(sdcvCall, empty, output, environment);
        runTimed(velorinCall, empty, output, environment);
        Timings cachedWall, cachedCpu, fileWall, fileCpu, sdcvWall;
        for (int round = 0; round < options.runs; ++round) {
            const RunTime cached = runTimed(velorinCall, empty, output, environment);
            const RunTime file = runTimed(velorinFileCall, empty, output, environment);
            cachedWall.seconds.push_back(cached.wall);
            cachedCpu.seconds.push_back(cached.cpu);
            fileWall.seconds.push_back(file.wall);
            fileCpu.seconds.push_back(file.cpu);
            sdcvWall.seconds.push_back(runTimed(sdcvCall, empty, output, environment).wall);
        }

        // Two processes with the dictionary open at once, both mapping the cache that the runs
        // above wrote: what the second holds beyond the pages it shares with the first, against
        // all that the first holds.
        BatchProcess first(velorin, environment);
        first.lookUp(word);
        BatchProcess second(velorin, environment);
        second.lookUp(word);
        const Resident ofFirst = first.resident();
        const Resident ofSecond = second.resident();

        std::cout << "\none call for the word \"" << word << "\", " << options.runs << " runs each, in turns\n\n";
        velorin::bench::TextTable calls({{"measure"},
                                         {"velorin-lookup", true},
                                         {"against"},
                                         {"baseline", true},
                                         {"ratio", true},
                                         {"target", true},
                                         {"met"}});
        const auto addCall = [&](const std::string& measure, const std::string& ours, double oursValue,
                                 const std::string& against, const std::string& theirs, double theirsValue,
                                 const std::string& target, double limit) {
            const double ratio = oursValue / theirsValue;
            calls.addRow({measure, ours, against, theirs, formatRatio(ratio), target,
                          target.empty() ? "" : (ratio <= limit ? "yes" : "NO")});
        };
        const auto megabytes = [](double bytes) {
            char text[32];
            std::snprintf(text, sizeof text, "%.1f MB", bytes / 1e6);
            return std::string(text);
        };
        addCall("one call, wall, median", format(cachedWall.median()), cachedWall.median(), "sdcv without .syn",
                format(sdcvWall.median()), sdcvWall.median(), "≤ 2.00", 2.0);
        addCall("one call, CPU, median", format(cachedCpu.median()), cachedCpu.median(), "the call reading the file",
                format(fileCpu.median()), fileCpu.median(), "≤ 0.05", 0.05);
        addCall("one call reading the file, wall, median", format(fileWall.median()), fileWall.median(),
                "sdcv without .syn", format(sdcvWall.median()), sdcvWall.median(), "", 0);
        addCall("second process, resident beyond shared", megabytes(ofSecond.ownPages), ofSecond.ownPages,
                "the first, all resident", megabytes(ofFirst.ownPages + ofFirst.shared),
                ofFirst.ownPages + ofFirst.shared, "≤ 0.20", 0.2);
        addCall("second process, shared", megabytes(ofSecond.shared), ofSecond.shared, "the first, all resident",
                megabytes(ofFirst.ownPages + ofFirst.shared), ofFirst.ownPages + ofFirst.shared, "", 0);
        calls.print(std::cout);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "velorin-batch-bench: " << error.what() << '\n';
        return 1;
    }
}
