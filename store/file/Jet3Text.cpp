/*
 * Opens one ICU converter per object and decodes texts through it into the caller's buffer, which
 * the returned view points into.
 */
#include "store/file/Jet3Text.h"

#include <unicode/ucnv.h>
#include <unicode/unistr.h>

namespace velorin {

Jet3Text::Jet3Text(std::uint16_t codePage) {
    UErrorCode status = U_ZERO_ERROR;
    converter_ = ucnv_open(("windows-" + std::to_string(codePage)).c_str(), &status);
    if (U_FAILURE(status)) {
        // ICU calls do nothing when handed a failed status, so it is reset before the second open.
        status = U_ZERO_ERROR;
        converter_ = ucnv_open("windows-1252", &status);
    }
}

Jet3Text::~Jet3Text() { ucnv_close(converter_); }

std::string_view Jet3Text::decode(std::string_view bytes, std::string& buffer) const {
    UErrorCode status = U_ZERO_ERROR;
    buffer.clear();
    icu::UnicodeString(bytes.data(), static_cast<int32_t>(bytes.size()), converter_, status).toUTF8String(buffer);
    return buffer;
}

}  // namespace velorin
