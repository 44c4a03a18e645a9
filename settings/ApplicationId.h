#pragma once

namespace velorin {

// The application id (set in the top CMakeLists.txt): the desktop entry's name without
// ".desktop", the AppStream id and the program's name on the session bus.
inline constexpr const char* applicationId = VELORIN_APPLICATION_ID;

}  // namespace velorin
