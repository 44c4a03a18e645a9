#include "tools/cli/DatabaseFile.h"

#include "store/StoreError.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace velorin {

namespace {

StoreError cannotOpen(const std::filesystem::path& file) {
    return StoreError(3051, "The database engine cannot open the file '" + file.string() +
                                "'. It is already opened exclusively by another user, or you need permission to "
                                "view its data.");
}

}  // namespace

std::filesystem::path readableDatabaseFile(const std::filesystem::path& given) {
    std::error_code error;
    std::filesystem::path file = std::filesystem::absolute(given, error).lexically_normal();
    if (error) file = given;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status)) return file;
    // A folder, a device or a pipe holds no database that the store could read.
    if (!std::filesystem::is_regular_file(status)) throw cannotOpen(file);
    // Opened as the store is going to open it, so that permissions, ACLs and the like all count.
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) throw cannotOpen(file);
    ::close(descriptor);
    return file;
}

}  // namespace velorin
