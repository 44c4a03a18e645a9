#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace velorin {

// A file written from the start, buffered; every failure, also at close, raises an ExportError
// that names the file and gives the system's reason.
class OutputFile {
public:
    explicit OutputFile(const std::filesystem::path& path);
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

    std::filesystem::path path_;
    std::FILE* file_;
    std::uint64_t size_ = 0;
};

}  // namespace velorin
