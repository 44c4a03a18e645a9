/*
 * Runs the external dictzip program and waits for it, then keeps either the compressed or the
 * plain text among the staged files, depending on whether the program was found.
 */
#include "tools/export/Dictzip.h"

#include "tools/export/ExportError.h"
#include "tools/export/StagedOutput.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <string>

extern char** environ;

namespace velorin {

bool dictzip(const std::filesystem::path& file) {
    // Local strings, because argv takes pointers to non-const characters.
    std::string program = "dictzip";
    std::string keep = "-k";
    std::string path = file.string();
    char* const argv[] = {program.data(), keep.data(), path.data(), nullptr};

    pid_t child = 0;
    // posix_spawnp returns its error number instead of setting errno.
    if (const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ); error != 0) {
        if (error == ENOENT) return false;
        throw ExportError(error, "cannot run dictzip: " + std::string(std::strerror(error)));
    }
    int status = 0;
    // A signal may interrupt the wait with EINTR, which is no failure, so the wait starts again.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) throw ExportError(errno, "lost the dictzip process: " + std::string(std::strerror(errno)));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw ExportError(0, "dictzip failed on '" + path + "'");
    return true;
}

void stageCompressedText(StagedOutput& output, const std::string& dictName, const std::filesystem::path& text) {
    std::filesystem::path compressed = text;
    compressed += ".dz";
    // Both names are staged by now; the result of dictzip decides which one is discarded.
    output.stage(dictName + ".dz", compressed);
    if (dictzip(text))
        output.discard(dictName);
    else
        output.discard(dictName + ".dz");
}

}  // namespace velorin
