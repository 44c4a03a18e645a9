#include "store/file/DatabaseFile.h"

#include "store/StoreError.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace velorin {

std::filesystem::path shownNameOf(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(file, error);
    return error ? file : absolute.lexically_normal();
}

void requireReadableFile(const std::filesystem::path& file, const std::string& shownName) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status)) throw fileNotFound(shownName);
    if (!std::filesystem::is_regular_file(status)) throw cannotOpenFile(shownName);
    // Opened as the reading opens it, so that permissions, ACLs and the like all count.
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) throw errno == ENOENT ? fileNotFound(shownName) : cannotOpenFile(shownName);
    ::close(descriptor);
}

}  // namespace velorin
