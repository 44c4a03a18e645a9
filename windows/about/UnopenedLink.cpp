#include "windows/about/UnopenedLink.h"

#include <QMessageBox>
#include <QPushButton>

namespace velorin {

void showUnopenedLink(QWidget& parent, const QString& address) {
    auto* message = new QMessageBox(QMessageBox::Information, QStringLiteral("Velorin"),
                                    QStringLiteral("Na adrese nêakeriya:\n\n") + address, QMessageBox::Ok, &parent);
    message->setObjectName(QStringLiteral("unopenedLink"));
    message->setAttribute(Qt::WA_DeleteOnClose);
    message->setTextFormat(Qt::PlainText);  // an address is shown as it is written
    message->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    message->button(QMessageBox::Ok)->setText(QStringLiteral("Başo"));  // as the about window's own button
    message->open();
}

}  // namespace velorin
