/*
 * Builds the two link URLs: fromUserInput supplies a missing scheme, and the mail link is set part
 * by part.
 */
#include "windows/about/AboutLinks.h"

#include <QUrlQuery>

namespace velorin {

QUrl webLinkUrl(const QString& webAddress) { return QUrl::fromUserInput(webAddress + QLatin1Char('/')); }

QUrl mailLinkUrl(const QString& mailAddress) {
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // Decoded mode takes the address literally, so a percent sign starts no escape.
    url.setPath(mailAddress, QUrl::DecodedMode);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), QStringLiteral("Velorin programi ra"));
    query.addQueryItem(QStringLiteral("body"), QStringLiteral("Ma 'be xer"));
    url.setQuery(query);
    return url;
}

}  // namespace velorin
