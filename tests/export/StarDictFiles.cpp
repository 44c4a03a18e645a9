#include "StarDictFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace velorin::testing {

std::string readBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    EXPECT_TRUE(in) << "cannot read " << file;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

namespace {

std::uint32_t networkNumber(const std::string& bytes, std::size_t at)
{
    std::uint32_t number = 0;
    for (std::size_t index = 0; index < 4; ++index)
        number = number << 8 | static_cast<unsigned char>(bytes[at + index]);
    return number;
}

}  // namespace

StarDictFiles readStarDict(const std::filesystem::path& folder, const std::string& name)
{
    StarDictFiles files;
    files.ifoText = readBytes(folder / (name + ".ifo"));
    files.idx = readBytes(folder / (name + ".idx"));
    files.dict = readBytes(folder / (name + ".dict"));

    std::istringstream lines(files.ifoText);
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos)
            files.ifo[line.substr(0, equals)] = line.substr(equals + 1);
    }

    std::size_t at = 0;
    while (at < files.idx.size()) {
        const std::size_t end = files.idx.find('\0', at);
        if (end == std::string::npos || end + 9 > files.idx.size()) {
            ADD_FAILURE() << "a malformed index record at byte " << at;
            break;
        }
        files.records.push_back({files.idx.substr(at, end - at), networkNumber(files.idx, end + 1),
                                 networkNumber(files.idx, end + 5)});
        at = end + 9;
    }
    return files;
}

}  // namespace velorin::testing
