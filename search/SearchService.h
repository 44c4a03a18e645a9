#pragma once

#include "search/DesktopSearch.h"
#include "search/OpenDictionary.h"
#include "search/WindowOpener.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

#include <chrono>
#include <optional>
#include <vector>

namespace velorin {

// What both desktops' interfaces ask of desktop search: results for the words of a search box,
// what an id names, and windows opened on a result or on the words. Every request reads the
// dictionary again if its file changed, and the service ends once `idleTime` passes without one.
class SearchService : public QObject {
    Q_OBJECT
public:
    // The bus name and object path of both interfaces.
    static QString busName();
    static QString objectPath();

    SearchService(QString launcher, std::chrono::milliseconds idleTime);

    // Reads the dictionary and starts counting the idle time: before the service takes its name,
    // so that the first search waits for the read instead of finding nothing.
    void start();

    std::vector<SearchResult> find(const QStringList& words);
    std::optional<SearchResult> describe(const QString& id);
    // Opens the result's window on its headword; an id that names no result opens nothing.
    void activate(const QString& id, const QVariantMap& platformData);
    // Opens a window on the words: the first direction that has results for them, else
    // Zazaki-Tırki.
    void launch(const QStringList& words, const QVariantMap& platformData);
    // Opens the direction's window on the words.
    void launch(const QStringList& words, const DictionaryDirection& direction, const QVariantMap& platformData);

private:
    const DesktopSearch* request();

    OpenDictionary dictionary_;
    WindowOpener opener_;
    QTimer idle_;
};

}  // namespace velorin
