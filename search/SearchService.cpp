#include "search/SearchService.h"

#include "search/FindText.h"
#include "search/Utf8Text.h"
#include "settings/ApplicationId.h"

#include <QCoreApplication>

namespace velorin {

QString SearchService::busName() { return QString::fromLatin1(applicationId) + QStringLiteral(".SearchProvider"); }

QString SearchService::objectPath() { return QLatin1Char('/') + busName().replace(QLatin1Char('.'), QLatin1Char('/')); }

SearchService::SearchService(QString launcher, std::chrono::milliseconds idleTime)
    : opener_(std::move(launcher), this) {
    idle_.setSingleShot(true);
    idle_.setInterval(idleTime);
    connect(&idle_, &QTimer::timeout, QCoreApplication::instance(), &QCoreApplication::quit);
}

void SearchService::start() { request(); }

std::vector<SearchResult> SearchService::find(const QStringList& words) {
    const DesktopSearch* search = request();
    const auto findText = findTextOf(words);
    if (search == nullptr || !findText) return {};
    return search->find(*findText);
}

std::optional<SearchResult> SearchService::describe(const QString& id) {
    const DesktopSearch* search = request();
    const auto resultId = ResultId::parse(id.toStdString());
    if (search == nullptr || !resultId) return std::nullopt;
    return search->describe(*resultId);
}

void SearchService::activate(const QString& id, const QVariantMap& platformData) {
    if (const auto result = describe(id))
        opener_.open(*result->id.direction, qtText(result->id.headword), platformData);
}

void SearchService::launch(const QStringList& words, const QVariantMap& platformData) {
    const std::vector<SearchResult> results = find(words);
    launch(words, results.empty() ? directions.front() : *results.front().id.direction, platformData);
}

void SearchService::launch(const QStringList& words, const DictionaryDirection& direction,
                           const QVariantMap& platformData) {
    request();
    if (const auto findText = findTextOf(words)) opener_.open(direction, qtText(*findText), platformData);
}

const DesktopSearch* SearchService::request() {
    idle_.start();
    return dictionary_.current();
}

}  // namespace velorin
