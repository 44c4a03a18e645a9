#pragma once

#include <QString>

#include <string_view>

namespace velorin {

// A UTF-8 text of the lookup as Qt's text, for the bus.
inline QString qtText(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace velorin
