/*
 * Finds a platform plugin by the keys in its embedded metadata, not by its file name.
 * platformPluginInstalled asks folderHolds about the extra folder first, then about each library
 * path, and stops at the first match. No result is kept, so every call reads the folders again.
 */
#include "app/PlatformPlugins.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>

namespace velorin {
namespace {

bool folderHolds(const QString& folder, const QString& name) {
    const QDir plugins(folder);
    for (const QString& file : plugins.entryList(QDir::Files)) {
        // A file that is no Qt plugin yields an empty object, so its IID is an empty string and
        // the next test skips it.
        const QJsonObject about = QPluginLoader(plugins.filePath(file)).metaData();
        if (about.value(QLatin1String("IID")).toString() !=
            QLatin1String("org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3"))
            continue;
        for (const QJsonValue key :
             about.value(QLatin1String("MetaData")).toObject().value(QLatin1String("Keys")).toArray()) {
            if (key.toString().compare(name, Qt::CaseInsensitive) == 0) return true;
        }
    }
    return false;
}

}  // namespace

bool platformPluginInstalled(const std::string& name, const std::string& extraFolder) {
    const QString wanted = QString::fromStdString(name);
    // QDir takes an empty path as the current directory, so an unset folder must not get that far.
    if (!extraFolder.empty() && folderHolds(QString::fromStdString(extraFolder), wanted)) return true;
    // Before the application exists these are Qt's own plugin folder and QT_PLUGIN_PATH's.
    for (const QString& folder : QCoreApplication::libraryPaths()) {
        if (folderHolds(folder + QLatin1String("/platforms"), wanted)) return true;
    }
    return false;
}

}  // namespace velorin
