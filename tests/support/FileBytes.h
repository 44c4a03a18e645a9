#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace velorin::testing {

// A whole file's bytes. Throws std::runtime_error when the file cannot be read, so that a check
// over a missing file fails rather than compares an empty text.
std::string readBytes(const std::filesystem::path& file);

// Replaces the file's contents with the bytes, making the file when it is missing. Throws
// std::runtime_error when it cannot be written.
void writeBytes(const std::filesystem::path& file, std::string_view bytes);
void writeBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

}  // namespace velorin::testing
