#pragma once

#include <QDBusAbstractAdaptor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace velorin {

class SearchService;

// GNOME Shell's search provider interface (org.gnome.Shell.SearchProvider2) over the service.
// GNOME Shell asks for the results of its terms at every change of its search box, then for the
// metas of those it shows, and activates one or launches the search in the program.
class SearchProvider2 : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.Shell.SearchProvider2")
public:
    explicit SearchProvider2(SearchService& service);

public slots:
    QStringList GetInitialResultSet(const QStringList& terms);
    // The results are searched again: a longer text may list headwords that the shorter one's few
    // results did not hold.
    QStringList GetSubsearchResultSet(const QStringList& previousResults, const QStringList& terms);
    QList<QVariantMap> GetResultMetas(const QStringList& identifiers);
    void ActivateResult(const QString& identifier, const QStringList& terms, uint timestamp);
    void LaunchSearch(const QStringList& terms, uint timestamp);

private:
    SearchService& service_;
};

}  // namespace velorin
