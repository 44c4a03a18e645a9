#pragma once

#include <string_view>

namespace velorin::jetwriter {

// The rules for table and column names: 1 to 64 characters, no control characters, none of
// . ! ` [ ] (which Access does not allow in names). Throws ValueError naming `kind`.
void checkName(std::string_view kind, std::string_view name);

// Whether two names are the same to Jet, which ignores the case of ASCII letters.
bool sameName(std::string_view a, std::string_view b);

}  // namespace velorin::jetwriter
