#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace velorin {

class SearchService;

// An action that KRunner offers on every match: id, text, icon name (a(sss)).
struct RemoteAction {
    QString id;
    QString text;
    QString iconName;
};

// A match as KRunner takes it: id, text, icon name, type, relevance, properties (a(sssida{sv})).
struct RemoteMatch {
    QString id;
    QString text;
    QString iconName;
    int type = 0;
    double relevance = 0;
    QVariantMap properties;
};

using RemoteActions = QList<RemoteAction>;
using RemoteMatches = QList<RemoteMatch>;

QDBusArgument& operator<<(QDBusArgument& argument, const RemoteAction& action);
const QDBusArgument& operator>>(const QDBusArgument& argument, RemoteAction& action);
QDBusArgument& operator<<(QDBusArgument& argument, const RemoteMatch& match);
const QDBusArgument& operator>>(const QDBusArgument& argument, RemoteMatch& match);

// KRunner's D-Bus runner interface (org.kde.krunner1) over the service. KRunner asks for the
// actions once per session, then matches for the query at every change of its box, runs a match
// (with its action, or none) and ends the session with Teardown. Plasma 6 passes the activation
// token for the next Run beforehand.
class KRunner1 : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.krunner1")
public:
    // The action that opens the match's window on the query instead of the headword.
    static constexpr const char* findAction = "find";

    explicit KRunner1(SearchService& service);

public slots:
    RemoteActions Actions();
    RemoteMatches Match(const QString& query);
    void Run(const QString& matchId, const QString& actionId);
    void Teardown();
    void SetActivationToken(const QString& token);

private:
    SearchService& service_;
    QStringList words_;  // of the session's last query
    QString token_;      // for the next Run
};

}  // namespace velorin

Q_DECLARE_METATYPE(velorin::RemoteAction)
Q_DECLARE_METATYPE(velorin::RemoteMatch)
