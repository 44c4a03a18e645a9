#include "tools/jetwriter/JetText.h"

#include "tools/jetwriter/ValueError.h"

#include <unicode/ustring.h>

#include <string>

namespace velorin::jetwriter {

namespace {

constexpr char16_t byteOrderMark = 0xfeff;

bool isNarrow(char16_t c) { return c >= 0x01 && c <= 0xff; }

// A wide character whose low byte is 0 would read as a mode switch inside the compressed form.
bool breaksCompression(char16_t c) { return !isNarrow(c) && (c & 0xff) == 0; }

void appendUcs2(std::u16string_view text, std::vector<std::uint8_t>& out) {
    for (const char16_t c : text) {
        out.push_back(static_cast<std::uint8_t>(c));
        out.push_back(static_cast<std::uint8_t>(c >> 8));
    }
}

// Appends the compressed form, or returns false (leaving `out` as it was) when the text has no
// compressed form.
bool appendCompressed(std::u16string_view text, std::vector<std::uint8_t>& out) {
    const std::size_t start = out.size();
    out.push_back(0xff);
    out.push_back(0xfe);
    bool narrowMode = true;
    for (const char16_t c : text) {
        if (breaksCompression(c)) {
            out.resize(start);
            return false;
        }
        if (isNarrow(c) != narrowMode) {
            out.push_back(0);
            narrowMode = !narrowMode;
        }
        out.push_back(static_cast<std::uint8_t>(c));
        if (!narrowMode) out.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    return true;
}

}  // namespace

void toUtf16(std::string_view utf8, std::u16string& out) {
    // UTF-8 never needs more UTF-16 units than it has bytes.
    out.resize(utf8.size());
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strFromUTF8(out.data(), static_cast<int32_t>(out.size()), &length, utf8.data(), static_cast<int32_t>(utf8.size()),
                  &status);
    if (U_FAILURE(status)) throw ValueError("the text is not well-formed UTF-8");
    out.resize(static_cast<std::size_t>(length));
}

CodePageText::CodePageText(std::uint16_t codePage) : converter_(nullptr), codePage_(codePage) {
    UErrorCode status = U_ZERO_ERROR;
    converter_ = ucnv_open(("windows-" + std::to_string(codePage)).c_str(), &status);
    if (U_FAILURE(status) || ucnv_getMaxCharSize(converter_) != 1) {
        ucnv_close(converter_);
        throw ValueError("code page " + std::to_string(codePage) + " is no single-byte Windows code page");
    }
    status = U_ZERO_ERROR;
    ucnv_setFromUCallBack(converter_, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
}

CodePageText::~CodePageText() { ucnv_close(converter_); }

void CodePageText::append(std::u16string_view text, std::vector<std::uint8_t>& out) const {
    const std::size_t start = out.size();
    out.resize(start + text.size());  // one byte per character
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length =
        ucnv_fromUChars(converter_, reinterpret_cast<char*>(out.data() + start), static_cast<int32_t>(text.size()),
                        text.data(), static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status) || static_cast<std::size_t>(length) != text.size()) {
        out.resize(start);
        throw ValueError("the text holds a character that code page " + std::to_string(codePage_) + " lacks");
    }
}

void appendJetText(std::u16string_view text, bool mayCompress, std::vector<std::uint8_t>& out) {
    if (text.empty()) return;
    // Readers take a value that starts with FF FE for compressed, so UCS-2 text that starts with
    // a byte order mark must be stored compressed, whatever the length.
    const bool mustCompress = text.front() == byteOrderMark;
    if (mayCompress || mustCompress) {
        const std::size_t start = out.size();
        if (appendCompressed(text, out)) {
            if (mustCompress || out.size() - start < 2 * text.size()) return;
            out.resize(start);
        }
    }
    appendUcs2(text, out);
}

}  // namespace velorin::jetwriter
