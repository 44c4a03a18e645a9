#include "search/KRunner1.h"

#include "search/FindText.h"
#include "search/SearchService.h"
#include "search/Utf8Text.h"
#include "store/TextMatching.h"

#include <QDBusMetaType>

namespace velorin {

namespace {

// KRunner's match types: a headword that is the query itself comes before those it begins.
constexpr int exactMatch = 100;
constexpr int possibleMatch = 30;

}  // namespace

QDBusArgument& operator<<(QDBusArgument& argument, const RemoteAction& action) {
    argument.beginStructure();
    argument << action.id << action.text << action.iconName;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, RemoteAction& action) {
    argument.beginStructure();
    argument >> action.id >> action.text >> action.iconName;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const RemoteMatch& match) {
    argument.beginStructure();
    argument << match.id << match.text << match.iconName << match.type << match.relevance << match.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, RemoteMatch& match) {
    argument.beginStructure();
    argument >> match.id >> match.text >> match.iconName >> match.type >> match.relevance >> match.properties;
    argument.endStructure();
    return argument;
}

KRunner1::KRunner1(SearchService& service) : QDBusAbstractAdaptor(&service), service_(service) {
    qDBusRegisterMetaType<RemoteAction>();
    qDBusRegisterMetaType<RemoteActions>();
    qDBusRegisterMetaType<RemoteMatch>();
    qDBusRegisterMetaType<RemoteMatches>();
}

RemoteActions KRunner1::Actions() {
    // "Bul" (find), as the find button of the first Velorin windows said.
    return {{QString::fromLatin1(findAction), QStringLiteral("Bul"), QStringLiteral("edit-find")}};
}

RemoteMatches KRunner1::Match(const QString& query) {
    words_ = wordsOf(query);
    const std::vector<SearchResult> results = service_.find(words_);
    const std::string queryKey = matchKey(findTextOf(words_).value_or(std::string()), MatchRule::KeepingAccents);
    RemoteMatches matches;
    for (const SearchResult& result : results) {
        const bool exact = matchKey(result.id.headword, MatchRule::KeepingAccents) == queryKey;
        // In the lookup's order within each type.
        const double relevance = (exact ? 1.0 : 0.8) - 0.01 * static_cast<double>(matches.size());
        matches.append({qtText(result.id.text()),
                        qtText(result.name),
                        QStringLiteral("velorin"),
                        exact ? exactMatch : possibleMatch,
                        relevance,
                        {{QStringLiteral("subtext"), qtText(result.description)}}});
    }
    return matches;
}

void KRunner1::Run(const QString& matchId, const QString& actionId) {
    QVariantMap platformData;
    if (!token_.isEmpty())
        platformData = {{QStringLiteral("activation-token"), token_}, {QStringLiteral("desktop-startup-id"), token_}};
    token_.clear();
    if (actionId.isEmpty()) {
        service_.activate(matchId, platformData);
    } else if (actionId == QLatin1String(findAction)) {
        if (const auto result = service_.describe(matchId))
            service_.launch(words_, *result->id.direction, platformData);
    }
}

void KRunner1::Teardown() {
    words_.clear();
    token_.clear();
}

void KRunner1::SetActivationToken(const QString& token) { token_ = token; }

}  // namespace velorin
