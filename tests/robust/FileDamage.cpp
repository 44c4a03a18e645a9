/*
 * Builds damages as closures: each function captures its arguments, and nothing is worked out
 * until the returned Damage runs on one file's bytes and map. Offsets, page numbers and values are
 * themselves functions of the map, so a damage can be declared before the file exists.
 */
#include "tests/robust/FileDamage.h"

#include "jet/LittleEndian.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace velorin::testing {

Damage truncateAt(const Offset& size) {
    // A size beyond the current length would lengthen the bytes with zeros.
    return [size](Bytes& bytes, const JetFileMap& map) { bytes.resize(size(map)); };
}

Damage flipBit(const Offset& at, int bit) {
    // The bit counts from 0, the lowest, to 7; a higher one is lost in the cast and changes
    // nothing.
    return
        [at, bit](Bytes& bytes, const JetFileMap& map) { bytes.at(at(map)) ^= static_cast<std::uint8_t>(1u << bit); };
}

Damage put16(const Offset& at, const std::function<std::uint16_t(const JetFileMap&)>& value) {
    return [at, value](Bytes& bytes, const JetFileMap& map) {
        const std::uint64_t offset = at(map);
        // Both bytes must fit, so the last offset allowed is the size less 2.
        if (offset + 2 > bytes.size()) throw std::out_of_range("a value past the end of the file");
        jet::write16(bytes, offset, value(map));
    };
}

Damage put32(const Offset& at, const std::function<std::uint32_t(const JetFileMap&)>& value) {
    return [at, value](Bytes& bytes, const JetFileMap& map) {
        const std::uint64_t offset = at(map);
        if (offset + 4 > bytes.size()) throw std::out_of_range("a value past the end of the file");
        jet::write32(bytes, offset, value(map));
    };
}

Damage copyPage(const PageNumber& from, const PageNumber& to) {
    return [from, to](Bytes& bytes, const JetFileMap& map) {
        const auto source = bytes.begin() + static_cast<std::ptrdiff_t>(JetFileMap::pageOffset(from(map)));
        std::copy(source, source + JetFileMap::pageSize,
                  bytes.begin() + static_cast<std::ptrdiff_t>(JetFileMap::pageOffset(to(map))));
    };
}

Damage pointMemoAt(std::string_view text, const std::function<std::uint32_t(const JetFileMap&)>& rowPointer) {
    // The closure keeps a view of the text, so its characters must outlive the Damage, as a
    // literal's do.
    return [text, rowPointer](Bytes& bytes, const JetFileMap& map) {
        const std::uint64_t header = map.inlineMemoHeader(text);
        if (bytes.at(header + 3) != 0x80)
            throw std::runtime_error("the Memo holding " + std::string(text) + " is not stored in its row");
        bytes.at(header + 3) = 0x40;  // on one page of long values
        const std::uint32_t pointer = rowPointer(map);
        // Lowest byte first: 0x00000502 is written as 02 05 00 00.
        for (int i = 0; i < 4; ++i) bytes.at(header + 4 + i) = static_cast<std::uint8_t>(pointer >> (8 * i));
    };
}

Offset fixed(std::uint64_t offset) {
    return [offset](const JetFileMap&) { return offset; };
}

}  // namespace velorin::testing
