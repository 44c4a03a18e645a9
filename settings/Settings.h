#pragma once

#include <QString>

namespace velorin {

// The deployment's settings file, Velorin/Velorin.conf: first in the user's configuration
// directory, then in the system's (XDG_CONFIG_HOME and XDG_CONFIG_DIRS on Linux).
class Settings {
public:
    // [database] credential, passed to the store as user name and password; empty when absent.
    static QString databaseCredential();
    // [about] KEY, or the fallback when the deployment does not set it.
    static QString aboutText(const QString& key, const QString& fallback);
};

}  // namespace velorin
