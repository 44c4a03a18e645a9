#include "app/SelectionText.h"

#include "app/FindTextLimit.h"

#include <QClipboard>
#include <QGuiApplication>

namespace velorin {
namespace {

QString withoutBlanksAround(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == u' ') ++begin;
    while (end > begin && text.at(end - 1) == u' ') --end;
    return text.sliced(begin, end - begin);
}

}  // namespace

QString desktopSelection() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard->text(clipboard->supportsSelection() ? QClipboard::Selection : QClipboard::Clipboard);
}

QString findTextOfSelection(const QString& selected) {
    QString line = selected.first(selected.indexOf(u'\n') < 0 ? selected.size() : selected.indexOf(u'\n'));
    if (line.endsWith(u'\r')) line.chop(1);
    return cutToFindTextLimit(withoutBlanksAround(line));
}

}  // namespace velorin
