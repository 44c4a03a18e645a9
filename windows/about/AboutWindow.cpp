#include "windows/about/AboutWindow.h"

#include "windows/about/AboutLinks.h"
#include "windows/about/LinkLabel.h"
#include "windows/about/UnopenedLink.h"
#include "windows/pictures/Pictures.h"
#include "windows/toolkit/FixedWindow.h"
#include "windows/toolkit/FocusMarkedPicture.h"
#include "windows/toolkit/SeparatorLine.h"
#include "windows/toolkit/TextFit.h"
#include "windows/toolkit/WindowFont.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>

namespace velorin {
namespace {

constexpr TwipPoint screenPosition{4725, 4380};
constexpr TwipSize clientArea{5100, 3585};

// The etched separator: a white line two pixels thick under a grey one, from the left margin
// past the right edge of the client area.
constexpr TwipPoint separatorStart{120, 2880};
constexpr int separatorEnd = 5684;

constexpr qreal fontSize = 8.25;

void setTextColour(QWidget& widget, QColor colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, colour);
    widget.setPalette(palette);
}

void setUpLabel(QLabel& label, const char* name, const QString& text, TwipRect place) {
    label.setObjectName(QString::fromLatin1(name));
    label.setTextFormat(Qt::PlainText);  // deployment texts are shown as they are written
    label.setText(text);
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A move over a label is not a move over the window's surface.
    label.setAttribute(Qt::WA_NoMousePropagation);
    label.setGeometry(toPixels(place));
}

void setUnderline(QLabel& label, bool on) {
    QFont font = label.font();
    font.setUnderline(on);
    label.setFont(font);
}

}  // namespace

AboutWindow::AboutWindow(QWidget* parent) : QWidget(parent), texts_(AboutTexts::load()) {
    setObjectName(QStringLiteral("frmAbout"));
    setAttribute(Qt::WA_DeleteOnClose);
    setUpFixedWindow(*this, {QStringLiteral("Velorin sero vatene..."), screenPosition, clientArea, TaskbarEntry::Hidden,
                             Border::FixedDialog});
    setFont(windowFont(fontSize, QFont::Normal));
    // Mouse moves over the window's own surface clear the links' underline.
    setMouseTracking(true);

    auto* icon = new FocusMarkedPicture(velorin::windowIcon().pixmap(QSize(32, 32)), this);
    icon->setObjectName(QStringLiteral("picIcon"));
    icon->setAccessibleName(QStringLiteral("Velorin"));
    icon->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    icon->setLineWidth(2);
    icon->setFocusPolicy(Qt::StrongFocus);
    icon->setAttribute(Qt::WA_NoMousePropagation);
    icon->setGeometry(toPixels(TwipRect{120, 120, 540, 540}));

    QLabel* title = addLabel("lblTitle", QStringLiteral("Velorin Version 1.0"), {810, 120, 3885, 240});
    setTextColour(*title, Qt::black);
    addLabel("lblVersion", QStringLiteral("Programê Zozizaro :: Zazaki - Tırki, Tırki - Zazaki "),
             {840, 360, 3885, 225});
    addLabel("Label7", texts_.rights, {840, 720, 3255, 255});
    addLabel("Label3", QStringLiteral("Nustoğê Zozizaroi  :: ") + texts_.dictionaryAuthor, {840, 1080, 2655, 255});
    addLabel("Label4", QStringLiteral("Vıraştoğê Programi    :: ") + texts_.programAuthor, {840, 1320, 2655, 255});
    addLabel("Label8", QStringLiteral("Çımey"), {840, 1680, 615, 255});
    const std::array<std::pair<const char*, TwipRect>, 4> sourceLines{{
        {"Label5", {1440, 1680, 3135, 255}},
        {"Label6", {1440, 1920, 3015, 255}},
        {"Label9", {1440, 2160, 3015, 255}},
        {"Label10", {1440, 2400, 3015, 255}},
    }};
    for (std::size_t i = 0; i < sourceLines.size(); ++i) {
        const auto& [name, place] = sourceLines[i];
        addLabel(name, QStringLiteral("%1. %2").arg(i + 1).arg(texts_.sources[i]), place);
    }

    addSeparatorLine(0, Qt::white, 2);
    addSeparatorLine(1, QColor(128, 128, 128), 1);  // created later, so it lies over the white

    webLink_ = addLink("Label1", texts_.webAddress, {240, 3000, 2415, 255});
    mailLink_ = addLink("Label2", texts_.mailAddress, {240, 3240, 2175, 255});

    okButton_ = new QPushButton(QStringLiteral("Başo"), this);
    okButton_->setObjectName(QStringLiteral("cmdOK"));
    okButton_->setDefault(true);
    okButton_->setAttribute(Qt::WA_NoMousePropagation);
    okButton_->setGeometry(toPixels(TwipRect{3720, 3120, 1260, 345}));
    connect(okButton_, &QPushButton::clicked, this, &QWidget::close);
    // cmdOK is both the default and the cancel button: Enter and Esc press it wherever the
    // focus is.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        connect(new QShortcut(key, this), &QShortcut::activated, okButton_, &QPushButton::click);
    }

    // The links follow in the order of their tab indices: the mail link's is the lower.
    setTabOrder(okButton_, icon);
    setTabOrder(icon, mailLink_);
    setTabOrder(mailLink_, webLink_);
    okButton_->setFocus();
    setTooltips();
    fitTexts(*this);
}

QLabel* AboutWindow::addLabel(const char* name, const QString& text, TwipRect place) {
    auto* label = new QLabel(this);
    setUpLabel(*label, name, text, place);
    return label;
}

LinkLabel* AboutWindow::addLink(const char* name, const QString& address, TwipRect place) {
    auto* link = new LinkLabel(this);
    setUpLabel(*link, name, address, place);
    link->setAccessibleName(address);
    link->setFont(verdanaFont(fontSize));
    setTextColour(*link, QColor(0, 0, 255));
    link->setCursor(handCursor());
    link->setMouseTracking(true);
    link->installEventFilter(this);
    connect(link, &LinkLabel::activated, this, [this, link] { openLink(link); });
    return link;
}

void AboutWindow::addSeparatorLine(int index, QColor colour, int thickness) {
    auto* line = new SeparatorLine(colour, this);
    line->setObjectName(QStringLiteral("Line1"));
    line->setProperty("index", index);
    line->setGeometry(
        QRect(toPixels(separatorStart), QSize(pixelsFromTwips(separatorEnd - separatorStart.left), thickness)));
}

void AboutWindow::setTooltips() {
    // Setting a tooltip cannot fail in Qt, so there is no error here to pass over.
    webLink_->setToolTip(QStringLiteral("Serba şêri pela ma , bıtıknê..."));
    mailLink_->setToolTip(QStringLiteral("Şıma ke wazenê, zozizaro sero fikrê xu marê bıruşnê"));
}

void AboutWindow::mouseMoveEvent(QMouseEvent* event) {
    setUnderline(*webLink_, false);
    setUnderline(*mailLink_, false);
    event->accept();
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove && (watched == webLink_ || watched == mailLink_)) {
        setUnderline(*static_cast<QLabel*>(watched), true);
        setUnderline(watched == webLink_ ? *mailLink_ : *webLink_, false);
    }
    return QWidget::eventFilter(watched, event);
}

// The link goes to the desktop first; where it has no browser or mail program for it, the user
// learns so and gets the address to copy.
void AboutWindow::openLink(const QLabel* link) {
    const bool web = link == webLink_;
    if (!QDesktopServices::openUrl(web ? webLinkUrl(texts_.webAddress) : mailLinkUrl(texts_.mailAddress)))
        showUnopenedLink(*this, web ? texts_.webAddress : texts_.mailAddress);
}

}  // namespace velorin
