// The sample dictionary exported in the dictd format, served by a dictd server of the test's own
// on the loopback address and read back with the dict client, against the export's entries.

#include "StarDictFiles.h"
#include "Workspace.h"

#include "lookup/DictionaryEntries.h"
#include "lookup/EntryText.h"
#include "store/DictionaryStore.h"
#include "tests/support/FileBytes.h"
#include "tests/support/StartedProgram.h"
#include "tools/cli/DirectionName.h"
#include "tools/export/DictdWriter.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace velorin {
namespace {

namespace fs = std::filesystem;
using testing::Arguments;
using testing::ProcessResult;

// Each name serves as the export's argument, the folder, the stem of the file names and the dictd
// database name. Their order here is also the order in which the server is expected to list the
// databases.
const std::vector<std::string> directions{"zazaki-turkish", "turkish-zazaki"};

std::string bookname(const std::string& direction) {
    return (direction == "zazaki-turkish" ? "Zazaki-Tırki" : "Tırki-Zazaki") + std::string(" (Zozizaro.mdb)");
}

// The entries the export writes, with their texts, read by the export's own walk.
std::vector<std::pair<std::string, std::string>> exportedEntries(const std::string& direction) {
    // The texts are copied out, so they stay valid after the store and the walk over it are gone.
    // Headwords without meanings are left out, as a lookup of them is expected to find nothing.
    const DictionaryDirection dictionaryDirection = parseDirection(direction);
    DictionaryStore store(dictionaryDirection, "", VELORIN_SAMPLE_DATABASE);
    store.open();
    DictionaryEntries entries(store);
    std::vector<std::pair<std::string, std::string>> texts;
    while (const DictionaryEntry* entry = entries.next())
        if (!entry->meanings.empty()) texts.emplace_back(entry->headword, entryText(*entry));
    return texts;
}

int connectTo(int port) {
    // If no socket can be made, connect() gets -1 and fails as well, so the caller sees one more
    // failed attempt. The connection is only a probe and is closed at once.
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int connected = connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ::close(socket);
    return connected;
}

// A port on the loopback address that nothing listens on: the one the system gives to a socket
// bound to port 0.
int freePort() {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // The address goes in with port 0, and getsockname() overwrites it with the port the system
    // chose. The chain stops at the first call that fails.
    const bool bound = socket >= 0 && bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                       getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size) == 0;
    // Closed before the throw so that a failure leaks no descriptor, and before the return so that
    // dictd can bind to the port itself.
    if (socket >= 0) ::close(socket);
    if (!bound) throw std::runtime_error("no free port on the loopback address");
    return ntohs(address.sin_port);
}

// /usr/sbin is often not in an ordinary user's PATH, so the usual place of the daemon is tried as
// well.
std::optional<fs::path> findDictd() {
    if (auto found = testing::findProgram("dictd")) return found;
    if (fs::exists("/usr/sbin/dictd")) return fs::path("/usr/sbin/dictd");
    return std::nullopt;
}

// Both directions exported once per test process, and a dictd server over them.
class DictdServer {
public:
    // The static is built on the first call, so the exports and the start of the server are paid
    // for once and shared by the tests of this process. They must therefore leave the server and
    // its files unchanged.
    static DictdServer& get() {
        static DictdServer server;
        return server;
    }

    fs::path folder(const std::string& direction) const { return workspace.root() / "dictd" / direction; }

    // Members are destroyed in reverse order, so dictd, declared later, goes before the workspace
    // whose files it serves.
    testing::Workspace workspace;
    // One result per direction. They are only kept here, because a constructor cannot use ASSERT
    // macros; SetUp checks them for each test.
    std::vector<ProcessResult> exports;
    int port = 0;
    std::unique_ptr<testing::StartedProgram> dictd;
    bool listening = false;

private:
    DictdServer() {
        workspace.placeDictionary(VELORIN_SAMPLE_DATABASE);
        // dictd started by root reads its files as the user dictd.
        fs::permissions(workspace.root(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                              fs::perms::others_read | fs::perms::others_exec);
        fs::create_directory(workspace.root() / "dictd");
        std::ostringstream configuration;
        port = freePort();
        // Streaming a filesystem path writes it in double quotes, which is how the configuration
        // gets its quoted file names here and in the database blocks.
        configuration << "global {\n  listen_to 127.0.0.1\n  port " << port << "\n  pid_file "
                      << (workspace.root() / "dictd.pid") << "\n}\naccess { allow 127.0.0.1 }\n";
        for (const std::string& direction : directions) {
            exports.push_back(workspace.exportDictionary({"--format", "dictd", direction, folder(direction).string()}));
            const fs::path dict = folder(direction) / (direction + ".dict");
            // The export may leave the text plain or compressed, and the configuration must name
            // the file that exists. After a failed export neither does, but then SetUp stops at
            // the exit status.
            const fs::path data = fs::exists(dict) ? dict : fs::path(dict.string() + ".dz");
            configuration << "database " << direction << " {\n  data " << data << "\n  index "
                          << (folder(direction) / (direction + ".index")) << "\n}\n";
        }
        // The temporary stream is closed at the end of this statement, so the whole configuration
        // is on disk before dictd is started.
        std::ofstream(workspace.root() / "dictd.conf") << configuration.str();

        const auto program = findDictd();
        if (!program) return;
        // With nodetach dictd stays in the foreground, so the process started here is the server
        // itself and not a parent that ends at once. The locale is a UTF-8 one, as the headwords
        // are not all ASCII.
        dictd = std::make_unique<testing::StartedProgram>(
            std::vector<std::string>{program->string(), "-c", (workspace.root() / "dictd.conf").string(), "-d",
                                     "nodetach", "--locale", "C.UTF-8"},
            std::vector<testing::EnvironmentChange>{}, workspace.root(), workspace.root());
        // The server needs a moment before it accepts connections. The pauses add up to at most
        // 200 * 50 ms = 10 s, after which listening stays false and SetUp fails with the server's
        // errors.
        for (int attempt = 0; attempt < 200 && !listening; ++attempt) {
            listening = connectTo(port) == 0;
            if (!listening) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
};

class DictdTest : public ::testing::Test {
protected:
    void SetUp() override {
        dict_ = testing::findProgram("dict");
        // Without either program the test ends here, before server() is first called, so no export
        // runs and the message below does not meet a null dictd.
        if (!dict_ || !findDictd()) GTEST_SKIP() << "dict or dictd is not installed (scripts/setup installs them)";
        // A fatal failure in SetUp keeps the test body from running, so the bodies can rely on
        // finished exports and an answering server.
        for (const ProcessResult& result : server().exports) ASSERT_EQ(result.status, 0) << result.err;
        ASSERT_TRUE(server().listening) << "dictd does not answer on port " << server().port << ": "
                                        << server().dictd->errors();
    }

    static DictdServer& server() { return DictdServer::get(); }

    ProcessResult ask(const Arguments& arguments) const {
        Arguments all{"-h", "127.0.0.1", "-p", std::to_string(server().port)};
        all.insert(all.end(), arguments.begin(), arguments.end());
        // HOME points into the workspace so that the user's own .dictrc has no say in the result.
        // dict_ holds a value here because SetUp skips the test otherwise.
        return testing::runProcess(*dict_, all, server().workspace.root(), server().workspace.configDirectory(),
                                   {{"HOME", (server().workspace.root() / "home").string()}, {"LC_ALL", "C.UTF-8"}});
    }

    // What `dict -f` prints for one definition: a line naming the server and the database, then
    // the entry's text, each line indented by two blanks.
    std::string definition(const std::string& direction, const std::string& headword, const std::string& text) const {
        std::string shown =
            "127.0.0.1\t" + std::to_string(server().port) + "\t" + direction + "\t" + bookname(direction) + "\n";
        // The stored text begins with the headword on a line of its own. getline() also returns a
        // last line that has no newline, so each line shown ends in one.
        std::istringstream lines(headword + "\n" + text);
        for (std::string line; std::getline(lines, line);) shown += "  " + line + "\n";
        return shown;
    }

private:
    std::optional<fs::path> dict_;
};

class DictdEveryEntryTest : public DictdTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(DictdEveryEntryTest, DictReadsEveryEntryAsTheExportWroteIt) {
    const std::string& direction = GetParam();
    const auto entries = exportedEntries(direction);
    ASSERT_FALSE(entries.empty());
    // Each headword asked once; dict shows every entry of a headword written in several rows.
    Arguments arguments{"-f", "-d", direction};
    std::string expected;
    for (std::size_t first = 0, end = 0; first < entries.size(); first = end) {
        const std::string& headword = entries[first].first;
        for (end = first; end < entries.size() && entries[end].first == headword;) ++end;
        arguments.push_back(headword);
        expected += end - first == 1 ? std::string("1 definition found\n")
                                     : std::to_string(end - first) + " definitions found\n";
        for (std::size_t entry = first; entry < end; ++entry)
            expected += definition(direction, headword, entries[entry].second);
    }
    const ProcessResult result = ask(arguments);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, expected);
}

INSTANTIATE_TEST_SUITE_P(Directions, DictdEveryEntryTest, ::testing::ValuesIn(directions));

struct DictdCase {
    std::string direction;
    std::string asked;
    std::string headword;  // the entry found; none when empty
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DictdCase.
void PrintTo(const DictdCase& c, std::ostream* out) { *out << c.direction << " '" << c.asked << "'"; }

class DictdCaseTest : public DictdTest, public ::testing::WithParamInterface<DictdCase> {};

// dictd folds the word asked for to lower case, as the index's keys are.
TEST_P(DictdCaseTest, FindsTheHeadwordWhateverItsCase) {
    const DictdCase& c = GetParam();
    const ProcessResult result = ask({"-f", "-d", c.direction, c.asked});
    if (c.headword.empty()) {
        EXPECT_EQ(result.status, 20) << result.out;  // no definitions found
        EXPECT_EQ(result.out, "");
        return;
    }
    std::string text;
    // Within the loop entryText is the bound text and hides the function of that name. If the
    // export lacks the headword, text stays empty and the comparison fails against an entry that
    // has one.
    for (const auto& [headword, entryText] : exportedEntries(c.direction))
        if (headword == c.headword) text = entryText;
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "1 definition found\n" + definition(c.direction, c.headword, text));
}

// Upper-case and mixed-case spellings must lead to the headword as stored. "istanbul" finds
// "İstanbul" because that headword's key has a plain i, which the index test looks for too.
INSTANTIATE_TEST_SUITE_P(Words, DictdCaseTest,
                         ::testing::Values(DictdCase{"zazaki-turkish", "cîran", "cîran"},
                                           DictdCase{"zazaki-turkish", "CÎRAN", "cîran"},
                                           DictdCase{"zazaki-turkish", "Çêneke", "çêneke"},
                                           DictdCase{"turkish-zazaki", "İstanbul", "İstanbul"},
                                           DictdCase{"turkish-zazaki", "istanbul", "İstanbul"},
                                           DictdCase{"turkish-zazaki", "akşam yemeği", "akşam yemeği"},
                                           DictdCase{"turkish-zazaki", "bilgisayar (nia)", ""},
                                           DictdCase{"turkish-zazaki", "yazlık", ""},
                                           DictdCase{"zazaki-turkish", "zzz", ""}));

TEST_F(DictdTest, TheServerListsTheDatabasesWithTheirNamesAndDescriptions) {
    const ProcessResult databases = ask({"-D"});
    EXPECT_EQ(databases.status, 0) << databases.err;
    // The list follows the order of the database blocks in the configuration, and the names come
    // from the exported files, not from the configuration.
    EXPECT_EQ(databases.out,
              "Databases available:\n zazaki-turkish Zazaki-Tırki (Zozizaro.mdb)\n"
              " turkish-zazaki Tırki-Zazaki (Zozizaro.mdb)\n");

    const ProcessResult info = ask({"-i", "zazaki-turkish"});
    EXPECT_EQ(info.status, 0) << info.err;
    const std::string database = (server().workspace.workingDirectory() / "Zozizaro.mdb").string();
    // Only this part is looked for, since dict prints other text around it. The path is that of
    // the workspace's copy, not of the sample it was made from.
    EXPECT_NE(info.out.find("Zazaki to Turkish, from " + database), std::string::npos) << info.out;
}

// The index's own layout, as dictfmt writes it: keys in lower case sorted by their bytes, the
// headword in a fourth column where it differs, base-64 offsets and sizes into the text.
TEST_F(DictdTest, TheIndexIsSortedByKeyAndPointsAtEachEntrysText) {
    const fs::path folder = server().folder("turkish-zazaki");
    const fs::path plain = folder / "turkish-zazaki.dict";
    // The offsets in the index count bytes of the uncompressed text, so a compressed file is
    // unpacked first.
    const std::string text = fs::exists(plain) ? testing::readBytes(plain) : testing::readGzip(plain.string() + ".dz");
    std::istringstream index(testing::readBytes(folder / "turkish-zazaki.index"));
    // Reverses DictdWriter::base64Number, most significant digit first: "BW" is 1 * 64 + 22 = 86.
    const auto number = [](const std::string& digits) {
        constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::uint64_t value = 0;
        for (const char digit : digits) value = value * 64 + alphabet.find(digit);
        return value;
    };

    std::string previous;
    std::vector<std::string> keys;
    for (std::string line; std::getline(index, line);) {
        std::vector<std::string> columns;
        std::istringstream fields(line);
        for (std::string field; std::getline(fields, field, '\t');) columns.push_back(field);
        ASSERT_TRUE(columns.size() == 3 || columns.size() == 4) << line;
        const std::string& headword = columns.size() == 4 ? columns[3] : columns[0];
        EXPECT_EQ(columns[0], DictdWriter::keyOf(headword));
        // With three columns this compares the key with an empty string and so only asks that it
        // is not empty; with four, the key must differ from the headword.
        EXPECT_NE(columns[0], columns.size() == 4 ? headword : "") << "a fourth column only where it differs";
        // Equal neighbours are allowed, as two headwords can share a key. std::string compares
        // chars as unsigned bytes, so non-ASCII letters sort after ASCII ones, and the empty start
        // value lets the first line pass.
        EXPECT_LE(previous, columns[0]);
        previous = columns[0];
        keys.push_back(columns[0]);
        const std::uint64_t offset = number(columns[1]);
        const std::uint64_t size = number(columns[2]);
        // Checked before substr(), which throws for an offset past the end and silently shortens a
        // size that reaches too far.
        ASSERT_LE(offset + size, text.size()) << line;
        // These entries describe the database and are not words, so their text need not begin with
        // their own name.
        if (!headword.starts_with("00-database-")) {
            EXPECT_TRUE(text.substr(offset, size).starts_with(headword + "\n")) << line;
        }
    }
    for (const std::string key : {"00-database-short", "00-database-info", "00-database-utf8", "00-database-allchars"})
        EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
    EXPECT_NE(std::find(keys.begin(), keys.end(), "istanbul"), keys.end());
}

// Zero still takes one digit, and 64 is the first number that needs two. 378 is 5 * 64 + 58, hence
// F and 6. 2^32 is 4 * 64^5, so E with five A's, and shows that numbers beyond 32 bits are kept
// whole.
TEST(DictdWriterTest, WritesNumbersInDictdsBase64) {
    EXPECT_EQ(DictdWriter::base64Number(0), "A");
    EXPECT_EQ(DictdWriter::base64Number(63), "/");
    EXPECT_EQ(DictdWriter::base64Number(64), "BA");
    EXPECT_EQ(DictdWriter::base64Number(86), "BW");
    EXPECT_EQ(DictdWriter::base64Number(378), "F6");
    EXPECT_EQ(DictdWriter::base64Number(std::uint64_t{1} << 32), "EAAAAA");
}

}  // namespace
}  // namespace velorin
