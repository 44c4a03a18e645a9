#include "search/FindText.h"

#include "store/TextMatching.h"

#include <QRegularExpression>

namespace velorin {

std::optional<std::string> findTextOf(const QStringList& words) {
    QStringList given = words;
    given.removeAll(QString());
    // No character takes more than two UTF-16 code units, so a longer text is too long without
    // normalizing it.
    qsizetype units = given.size() - 1;
    for (const QString& word : given) units += word.size();
    if (given.isEmpty() || units > 2 * static_cast<qsizetype>(maxFindCharacters)) return std::nullopt;
    std::string text = given.join(QLatin1Char(' ')).toStdString();
    if (characterCount(text) > maxFindCharacters) return std::nullopt;
    return text;
}

QStringList wordsOf(const QString& query) {
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    return query.split(whiteSpace, Qt::SkipEmptyParts);
}

}  // namespace velorin
