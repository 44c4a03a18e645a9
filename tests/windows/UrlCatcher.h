#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

namespace velorin::testing {

// Stands in for the desktop's browser and mail program: collects the addresses the windows hand
// over, once it is set as QDesktopServices' handler of their schemes.
class UrlCatcher : public QObject {
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.append(url); }
};

}  // namespace velorin::testing
