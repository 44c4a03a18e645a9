#include "settings/Settings.h"

#include <QSettings>

namespace velorin {
namespace {

QSettings deploymentSettings() {
    // The native format is an INI file named Velorin.conf on Linux (IniFormat would read
    // Velorin.ini).
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Velorin"),
                     QStringLiteral("Velorin"));
}

}  // namespace

QString Settings::databaseCredential() {
    return deploymentSettings().value(QStringLiteral("database/credential")).toString();
}

bool Settings::cacheEnabled() { return deploymentSettings().value(QStringLiteral("cache/enabled"), true).toBool(); }

QString Settings::aboutText(const QString& key) {
    const QString name = QStringLiteral("about/") + key;
    const QSettings projectTexts(QStringLiteral(":/velorin/about.ini"), QSettings::IniFormat);
    return deploymentSettings().value(name, projectTexts.value(name)).toString();
}

}  // namespace velorin
