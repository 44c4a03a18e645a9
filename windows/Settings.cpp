/*
 * Looks up deployment values in the Velorin INI file through a QSettings made for each call; a
 * missing key gives an empty credential or the caller's fallback.
 */
#include "windows/Settings.h"

#include <QSettings>

namespace velorin {
namespace {

QSettings deploymentSettings()
{
    // A QSettings cannot be copied, so it is returned as an unnamed temporary.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Velorin"),
                     QStringLiteral("Velorin"));
}

}  // namespace

QString Settings::databaseCredential()
{
    return deploymentSettings().value(QStringLiteral("database/credential")).toString();
}

QString Settings::aboutText(const QString& key, const QString& fallback)
{
    return deploymentSettings().value(QStringLiteral("about/") + key, fallback).toString();
}

}  // namespace velorin
