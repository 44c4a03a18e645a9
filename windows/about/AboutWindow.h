#pragma once

#include "windows/about/AboutTexts.h"
#include "windows/toolkit/Twips.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace velorin {

class LinkLabel;

// frmAbout: what the program is and who made it, with a web link and a mail link. The links
// are underlined after a mouse move over them and stay so until a move over the window's own
// surface or over the other link clears them; a click, or Return on a focused link, hands the
// link to the desktop, and a desktop that cannot open it is told of in a message with the
// address to copy. Enter and Esc elsewhere and "Başo" close the window, which then deletes
// itself: each opening starts afresh.
class AboutWindow : public QWidget {
    Q_OBJECT

public:
    explicit AboutWindow(QWidget* parent = nullptr);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* addLabel(const char* name, const QString& text, TwipRect place);
    LinkLabel* addLink(const char* name, const QString& address, TwipRect place);
    void addSeparatorLine(int index, QColor colour, int thickness);
    void setTooltips();
    void openLink(const QLabel* link);

    AboutTexts texts_;
    LinkLabel* webLink_ = nullptr;
    LinkLabel* mailLink_ = nullptr;
    QPushButton* okButton_ = nullptr;
};

}  // namespace velorin
