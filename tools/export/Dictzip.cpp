#include "tools/export/Dictzip.h"

#include "store/ShellQuoted.h"
#include "tools/export/ExportError.h"
#include "tools/export/StagedOutput.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string>

extern char** environ;

namespace velorin {

namespace {

[[noreturn]] void fail(int number, const std::string& why) {
    throw ExportError(number, "cannot run dictzip: " + why + ": " + std::strerror(number));
}

// The reason in dictzip's last line ("fwrite(3) failed: No space left on device"), or nothing.
std::string reasonIn(std::string said) {
    while (!said.empty() && (said.back() == '\n' || said.back() == ' ')) said.pop_back();
    const std::size_t lineStart = said.rfind('\n');
    const std::string lastLine = said.substr(lineStart == std::string::npos ? 0 : lineStart + 1);
    const std::size_t colon = lastLine.rfind(": ");
    return colon == std::string::npos ? std::string() : lastLine.substr(colon + 2);
}

}  // namespace

bool dictzip(const std::filesystem::path& file, const std::filesystem::path& shownAs) {
    std::string program = "dictzip";
    std::string keep = "-k";
    std::string path = file.string();
    char* const argv[] = {program.data(), keep.data(), path.data(), nullptr};

    // What dictzip says goes to a pipe of ours, never to the user's terminal: its failure is
    // told in our own line.
    std::array<int, 2> pipe{};
    if (::pipe2(pipe.data(), O_CLOEXEC) != 0) fail(errno, "no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDERR_FILENO);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    if (spawned != 0) {
        ::close(pipe[0]);
        if (spawned == ENOENT) return false;
        fail(spawned, "cannot start it");
    }

    std::string said;
    for (std::array<char, 4096> buffer{};;) {
        const ssize_t count = ::read(pipe[0], buffer.data(), buffer.size());
        if (count > 0) said.append(buffer.data(), static_cast<std::size_t>(count));
        if (count == 0 || (count < 0 && errno != EINTR)) break;
    }
    ::close(pipe[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) fail(errno, "lost the process");
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        const std::string reason = reasonIn(said);
        throw ExportError(
            0, "cannot write " + shellQuoted(shownAs.native()) + ": " + (reason.empty() ? "dictzip failed" : reason));
    }
    return true;
}

void stageCompressedText(StagedOutput& output, const std::string& dictName, const StagedFile& text) {
    std::filesystem::path compressed = text.temporary;
    compressed += ".dz";
    output.stage(dictName + ".dz", compressed);
    if (dictzip(text.temporary, output.folder() / (dictName + ".dz")))
        output.discard(dictName);
    else
        output.discard(dictName + ".dz");
}

}  // namespace velorin
