#pragma once

#include <QString>

namespace velorin {

// The deployment's settings file, Velorin/Velorin.conf: first in the user's configuration
// directory, then in the system's (XDG_CONFIG_HOME and XDG_CONFIG_DIRS on Linux).
class Settings {
public:
    // [database] credential, which the store compares with the file's database password (a file
    // without one opens with any credential); empty when absent.
    static QString databaseCredential();
    // [cache] enabled: whether an open keeps the dictionary's snapshot in the user's cache folder
    // and a later one maps it instead of reading the file; on unless set to false.
    static bool cacheEnabled();
    // [about] KEY, or the project's own text of that key (resources/about.ini) when the
    // deployment does not set it.
    static QString aboutText(const QString& key);
};

}  // namespace velorin
