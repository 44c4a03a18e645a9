#pragma once

#include <QString>
#include <QUrl>

namespace velorin {

// The web link: the web address followed by "/". An address without a scheme
// ("www.example.org") is taken as a web address, as a browser's address bar would.
QUrl webLinkUrl(const QString& webAddress);

// The mail link: a new mail to `mailAddress` with the subject "Velorin programi ra" and the
// body "Ma 'be xer". QUrl encodes the blanks on the way; the mail program decodes them again.
QUrl mailLinkUrl(const QString& mailAddress);

}  // namespace velorin
