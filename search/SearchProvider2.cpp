#include "search/SearchProvider2.h"

#include "search/SearchService.h"
#include "search/Utf8Text.h"

#include <QDBusMetaType>

namespace velorin {

namespace {

// The X11 startup id that carries only the time of the user's click, which is all GNOME Shell
// passes; the window manager weighs it against the focus of other windows.
QVariantMap platformDataOf(uint timestamp) {
    if (timestamp == 0) return {};
    return {{QStringLiteral("desktop-startup-id"), QStringLiteral("_TIME%1").arg(timestamp)}};
}

}  // namespace

SearchProvider2::SearchProvider2(SearchService& service) : QDBusAbstractAdaptor(&service), service_(service) {
    qDBusRegisterMetaType<QList<QVariantMap>>();
}

QStringList SearchProvider2::GetInitialResultSet(const QStringList& terms) {
    QStringList ids;
    for (const SearchResult& result : service_.find(terms)) ids.append(qtText(result.id.text()));
    return ids;
}

QStringList SearchProvider2::GetSubsearchResultSet(const QStringList&, const QStringList& terms) {
    return GetInitialResultSet(terms);
}

QList<QVariantMap> SearchProvider2::GetResultMetas(const QStringList& identifiers) {
    QList<QVariantMap> metas;
    // GNOME Shell asks about the results it was given; more ids than a search gives are no such
    // question.
    constexpr qsizetype mostResults = 2 * DesktopSearch::resultsPerDirection;
    if (identifiers.size() > mostResults) return metas;
    for (const QString& identifier : identifiers)
        if (const auto result = service_.describe(identifier))
            metas.append({{QStringLiteral("id"), identifier},
                          {QStringLiteral("name"), qtText(result->name)},
                          {QStringLiteral("description"), qtText(result->description)}});
    return metas;
}

void SearchProvider2::ActivateResult(const QString& identifier, const QStringList&, uint timestamp) {
    service_.activate(identifier, platformDataOf(timestamp));
}

void SearchProvider2::LaunchSearch(const QStringList& terms, uint timestamp) {
    service_.launch(terms, platformDataOf(timestamp));
}

}  // namespace velorin
