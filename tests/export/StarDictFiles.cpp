/*
 * Reads a StarDict dictionary back from its files into one StarDictFiles, keeping the raw bytes
 * beside the parsed form. The .ifo options, the .idx records and the optional .syn records are
 * parsed in turn. A malformed record fails the running test and ends that file's parsing, so the
 * records before it are still returned.
 */
#include "StarDictFiles.h"

#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <sstream>

namespace velorin::testing {

std::string readGzip(const std::filesystem::path& file) {
    gzFile in = gzopen(file.c_str(), "rb");
    EXPECT_NE(in, nullptr) << "cannot read " << file;
    std::string bytes;
    // EXPECT_NE records the failure but does not return, so the null handle must be stopped here,
    // before gzread.
    if (in == nullptr) return bytes;
    char buffer[1 << 16];
    for (int read = 0; (read = gzread(in, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, static_cast<std::size_t>(read));
    gzclose(in);
    return bytes;
}

namespace {

// Joins four bytes, the highest first: 00 00 01 02 gives 258. The caller must have checked that
// four bytes remain at `at`.
std::uint32_t networkNumber(const std::string& bytes, std::size_t at) {
    std::uint32_t number = 0;
    for (std::size_t index = 0; index < 4; ++index)
        number = number << 8 | static_cast<unsigned char>(bytes[at + index]);
    return number;
}

}  // namespace

StarDictFiles readStarDict(const std::filesystem::path& folder, const std::string& name) {
    StarDictFiles files;
    files.ifoText = readBytes(folder / (name + ".ifo"));
    files.idx = readBytes(folder / (name + ".idx"));
    const std::filesystem::path dict = folder / (name + ".dict");
    files.dict = std::filesystem::exists(dict) ? readBytes(dict) : readGzip(folder / (name + ".dict.dz"));

    std::istringstream lines(files.ifoText);
    std::string line;
    // The first line is the format's signature, not an option, so it is read and dropped.
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos) files.ifo[line.substr(0, equals)] = line.substr(equals + 1);
    }

    std::size_t at = 0;
    while (at < files.idx.size()) {
        const std::size_t end = files.idx.find('\0', at);
        // A record is the word, a NUL and two four-byte numbers. For "av" at 0, the NUL is at 2,
        // the numbers are at 3 and 7, and the next record starts at 11, which is end + 9.
        if (end == std::string::npos || end + 9 > files.idx.size()) {
            ADD_FAILURE() << "a malformed index record at byte " << at;
            break;
        }
        files.records.push_back(
            {files.idx.substr(at, end - at), networkNumber(files.idx, end + 1), networkNumber(files.idx, end + 5)});
        at = end + 9;
    }

    const std::filesystem::path syn = folder / (name + ".syn");
    const std::string synonyms = std::filesystem::exists(syn) ? readBytes(syn) : std::string();
    for (at = 0; at < synonyms.size();) {
        const std::size_t end = synonyms.find('\0', at);
        // Only one number follows the NUL here, so a record ends at end + 5.
        if (end == std::string::npos || end + 5 > synonyms.size()) {
            ADD_FAILURE() << "a malformed synonym record at byte " << at;
            break;
        }
        files.synonyms.emplace_back(synonyms.substr(at, end - at), networkNumber(synonyms, end + 1));
        at = end + 5;
    }
    return files;
}

}  // namespace velorin::testing
