#pragma once

#include <string>

namespace velorin {

// Whether Qt has a platform plugin of this name (compared as Qt compares it, in any case): in
// `extraFolder`, if not empty, or in the "platforms" folder of Qt's plugin folders. Only the
// plugins' descriptions are read; none is loaded.
bool platformPluginInstalled(const std::string& name, const std::string& extraFolder);

}  // namespace velorin
