#pragma once

#include <QString>

#include <cstddef>
#include <optional>

namespace velorin {

// The window that a start asks for: the launcher, or a direction's dictionary window with perhaps
// a text to type into its find box.
struct WindowRequest {
    std::optional<std::size_t> direction;  // its index in `directions`; none: the launcher
    std::optional<QString> findText;
};

}  // namespace velorin
