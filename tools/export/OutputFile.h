#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace velorin {

struct StagedFile;

// A file written from the start, buffered; every failure, also at close, raises an ExportError
// that names the file and gives the system's reason.
class OutputFile {
public:
    explicit OutputFile(const std::filesystem::path& path);
    // The temporary file, errors naming the file it becomes.
    explicit OutputFile(const StagedFile& file);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void write(std::string_view bytes);
    // Flushes and closes the file; only a closed file is complete.
    void close();
    // The bytes written so far.
    std::uint64_t size() const { return size_; }

private:
    [[noreturn]] void fail() const;

    OutputFile(const std::filesystem::path& path, std::filesystem::path shownAs);

    std::filesystem::path shownAs_;
    std::FILE* file_;
    std::uint64_t size_ = 0;
};

}  // namespace velorin
