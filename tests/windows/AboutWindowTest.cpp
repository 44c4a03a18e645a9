#include "tests/windows/UrlCatcher.h"
#include "windows/about/AboutLinks.h"
#include "windows/about/AboutWindow.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QUrlQuery>

#include <memory>

namespace {

using velorin::testing::UrlCatcher;

// The project's own deployment texts, as the program embeds them.
QString projectText(const QString& key) {
    return QSettings(QStringLiteral(":/velorin/about.ini"), QSettings::IniFormat)
        .value(QStringLiteral("about/") + key)
        .toString();
}

QString decoded(const QUrl& url, const QString& item) {
    return QUrlQuery(url).queryItemValue(item, QUrl::FullyDecoded);
}

}  // namespace

class AboutWindowTest : public QObject {
    Q_OBJECT

public:
    // The deployment's settings are read from `configHome`, XDG_CONFIG_HOME for this test.
    explicit AboutWindowTest(const QString& configHome) : configHome_(configHome) {}

private:
    QDir configHome_;
    UrlCatcher browser_;

    QString settingsFile() const { return configHome_.filePath(QStringLiteral("Velorin/Velorin.conf")); }

    // A shown, active about window over whatever deployment settings the test has written.
    static std::unique_ptr<velorin::AboutWindow> shownWindow() {
        auto window = std::make_unique<velorin::AboutWindow>();
        window->setAttribute(Qt::WA_DeleteOnClose, false);  // the test owns it
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get())) {
            qWarning("about window not active");
        }
        return window;
    }

    template <typename T = QLabel>
    static T* control(const QWidget& window, const char* name) {
        T* found = window.findChild<T*>(QString::fromLatin1(name));
        if (found == nullptr) {
            qFatal("no control %s", name);
        }
        return found;
    }

    // Puts the mouse on the window's own surface, so that the next move is a move. A move to
    // where the mouse already is reaches no widget.
    static void moveOverSurface(QWidget& window) { QTest::mouseMove(&window, surface); }

    static void moveOver(QWidget& window, const QWidget& target) {
        QTest::mouseMove(&window, target.mapTo(&window, target.rect().center()));
    }

    static bool underlined(const QWidget& window, const char* link) {
        return control(window, link)->font().underline();
    }

    static constexpr QPoint surface{3, 236};  // below the mail link, left of the button

private slots:
    void initTestCase() {
        QVERIFY(configHome_.mkpath(QStringLiteral("Velorin")));
        for (const char* scheme : {"http", "https", "mailto"}) {
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &browser_, "open");
        }
    }

    void init() {
        QFile::remove(settingsFile());
        browser_.opened.clear();
    }

    void cleanupTestCase() {
        for (const char* scheme : {"http", "https", "mailto"}) {
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        }
    }

    void windowIsAFixedToolDialogWithACloseBoxOnly() {
        velorin::AboutWindow window;
        QCOMPARE(window.objectName(), QStringLiteral("frmAbout"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Velorin sero vatene..."));
        QVERIFY(!window.windowIcon().isNull());
        QCOMPARE(window.geometry(), QRect(315, 292, 340, 239));
        QCOMPARE(window.minimumSize(), QSize(340, 239));
        QCOMPARE(window.maximumSize(), QSize(340, 239));

        const Qt::WindowFlags flags = window.windowFlags();
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);  // no taskbar entry
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(window.testAttribute(Qt::WA_DeleteOnClose));
    }

    void controlsStandAtTheirPlacesWithTheirTexts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("text");
        const auto row = [](const char* name, QRect place, const QString& text) {
            QTest::newRow(name) << QString::fromLatin1(name) << place << text;
        };
        row("lblTitle", {54, 8, 259, 16}, QStringLiteral("Velorin Version 1.0"));
        row("lblVersion", {56, 24, 259, 15}, QStringLiteral("Programê Zozizaro :: Zazaki - Tırki, Tırki - Zazaki "));
        row("Label7", {56, 48, 217, 17}, projectText("rights"));
        row("Label3", {56, 72, 177, 17}, QStringLiteral("Nustoğê Zozizaroi  :: ") + projectText("dictionaryAuthor"));
        row("Label4", {56, 88, 177, 17}, QStringLiteral("Vıraştoğê Programi    :: ") + projectText("programAuthor"));
        row("Label8", {56, 112, 41, 17}, QStringLiteral("Çımey"));
        row("Label5", {96, 112, 209, 17}, QStringLiteral("1. ") + projectText("source1"));
        row("Label6", {96, 128, 201, 17}, QStringLiteral("2. ") + projectText("source2"));
        row("Label9", {96, 144, 201, 17}, QStringLiteral("3. ") + projectText("source3"));
        row("Label10", {96, 160, 201, 17}, QStringLiteral("4. ") + projectText("source4"));
        row("Label1", {16, 200, 161, 17}, projectText("webAddress"));
        row("Label2", {16, 216, 145, 17}, projectText("mailAddress"));
    }

    void controlsStandAtTheirPlacesWithTheirTexts() {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(QString, text);
        QVERIFY(!text.trimmed().isEmpty() || name == QLatin1String("lblVersion"));
        velorin::AboutWindow window;
        const auto* label = window.findChild<QLabel*>(name);
        QVERIFY(label != nullptr);
        QCOMPARE(label->geometry(), place);
        QCOMPARE(label->text(), text);
        QCOMPARE(label->textFormat(), Qt::PlainText);
    }

    void iconButtonAndLinksLookAsDesigned() {
        velorin::AboutWindow window;
        const auto* icon = control(window, "picIcon");
        QCOMPARE(icon->geometry(), QRect(8, 8, 36, 36));
        QCOMPARE(icon->contentsRect().size(), QSize(32, 32));
        QCOMPARE(icon->pixmap().deviceIndependentSize().toSize(), QSize(32, 32));

        const auto* ok = control<QPushButton>(window, "cmdOK");
        QCOMPARE(ok->text(), QStringLiteral("Başo"));
        QCOMPARE(ok->geometry(), QRect(248, 208, 84, 23));
        QVERIFY(ok->isDefault());

        QCOMPARE(control(window, "lblTitle")->palette().color(QPalette::WindowText), QColor(Qt::black));
        for (const char* link : {"Label1", "Label2"}) {
            const auto* label = control(window, link);
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 0, 255));
            QCOMPARE(label->font().pointSizeF(), 8.25);
            QVERIFY(!label->font().bold());
            QVERIFY(!label->font().underline());
            QCOMPARE(label->cursor().shape(), Qt::BitmapCursor);
            QCOMPARE(label->cursor().pixmap().size(), QSize(32, 32));
        }
    }

    void separatorIsAGreyLineOverAWhiteOneAcrossTheWindow() {
        velorin::AboutWindow window;
        const QList<QWidget*> lines = window.findChildren<QWidget*>(QStringLiteral("Line1"));
        QCOMPARE(lines.size(), 2);
        const QWidget* white = lines[0]->property("index").toInt() == 0 ? lines[0] : lines[1];
        const QWidget* grey = white == lines[0] ? lines[1] : lines[0];
        QCOMPARE(grey->property("index").toInt(), 1);
        QCOMPARE(white->palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(grey->palette().color(QPalette::Window), QColor(128, 128, 128));
        QCOMPARE(white->geometry().top(), 192);
        QCOMPARE(grey->geometry().top(), 192);
        QCOMPARE(white->height(), 2);
        QCOMPARE(grey->height(), 1);
        for (const QWidget* line : {white, grey}) {
            QCOMPARE(line->x(), 8);
            QVERIFY(line->geometry().right() >= window.width() - 1);  // reaches the right edge
        }
        // The grey line is stacked over the white one.
        const QObjectList& children = window.children();
        QVERIFY(children.indexOf(grey) > children.indexOf(white));
    }

    void hoverMovesAndClearsTheUnderline() {
        const auto window = shownWindow();
        QWidget& w = *window;
        QCOMPARE(w.childAt(surface), nullptr);
        const QWidget* separator = w.findChild<QWidget*>(QStringLiteral("Line1"));

        struct Step {
            const char* over;  // a control's name, or "surface", "separator" or "outside"
            bool web;
            bool mail;
        };
        const Step steps[] = {
            {"Label1", true, false},     {"Label3", true, false},  {"picIcon", true, false}, {"cmdOK", true, false},
            {"lblTitle", true, false},   {"outside", true, false}, {"Label2", false, true},  {"Label1", true, false},
            {"separator", false, false}, {"Label2", false, true},  {"Label10", false, true}, {"surface", false, false},
            {"surface", false, false},   {"Label1", true, false},  {"Label1", true, false},
        };
        QVERIFY(!underlined(w, "Label1") && !underlined(w, "Label2"));
        for (const Step& step : steps) {
            const QByteArray over(step.over);
            if (over == "surface") {
                QTest::mouseMove(&w, surface);
            } else if (over == "separator") {
                QTest::mouseMove(&w, separator->mapTo(&w, QPoint(100, 0)));
            } else if (over == "outside") {
                QTest::mouseMove(&w, QPoint(w.width() + 40, w.height() + 40));
            } else {
                moveOver(w, *control<QWidget>(w, step.over));
            }
            QVERIFY2(underlined(w, "Label1") == step.web, step.over);
            QVERIFY2(underlined(w, "Label2") == step.mail, step.over);
        }
    }

    void linksCarryTheirTooltips_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("web") << "Label1" << QStringLiteral("Serba şêri pela ma , bıtıknê...");
        QTest::newRow("mail") << "Label2" << QStringLiteral("Şıma ke wazenê, zozizaro sero fikrê xu marê bıruşnê");
    }

    void linksCarryTheirTooltips() {
        QFETCH(QString, link);
        QFETCH(QString, tooltip);
        const auto window = shownWindow();
        auto* label = window->findChild<QLabel*>(link);
        QCOMPARE(label->toolTip(), tooltip);

        // Hovering shows it.
        const QPoint inside = label->rect().center();
        QHelpEvent help(QEvent::ToolTip, inside, label->mapToGlobal(inside));
        QApplication::sendEvent(label, &help);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), tooltip);
        QToolTip::hideText();
    }

    // The links take the focus in the order of their tab indices, the mail link's being lower.
    void focusIsOnOkAndTabGoesThroughTheIconAndBothLinks() {
        const auto window = shownWindow();
        QCOMPARE(QApplication::focusWidget(), control<QPushButton>(*window, "cmdOK"));
        for (const char* next : {"picIcon", "Label2", "Label1", "cmdOK"}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(next));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Label1"));
    }

    // Return or Enter on a focused link opens it as its click does, and the window stays; Esc
    // still closes the window; a focused link shows a focus mark.
    void keysOnAFocusedLink_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("opens");  // the link, as a click opens it
        QTest::addColumn<bool>("staysOpen");
        for (const char* link : {"Label1", "Label2"}) {
            QTest::addRow("Return, %s", link) << link << int(Qt::Key_Return) << true << true;
            QTest::addRow("Enter, %s", link) << link << int(Qt::Key_Enter) << true << true;
            QTest::addRow("Esc, %s", link) << link << int(Qt::Key_Escape) << false << false;
            QTest::addRow("Space, %s", link) << link << int(Qt::Key_Space) << false << true;
        }
    }
    void keysOnAFocusedLink() {
        QFETCH(QString, link);
        QFETCH(int, key);
        QFETCH(bool, opens);
        QFETCH(bool, staysOpen);
        auto* window = new velorin::AboutWindow;
        const QPointer<velorin::AboutWindow> alive(window);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto* focused = window->findChild<QLabel*>(link);
        const QImage unfocused = focused->grab().toImage();
        focused->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), focused);
        QVERIFY(focused->grab().toImage() != unfocused);

        QTest::keyClick(focused, Qt::Key(key));
        QCoreApplication::processEvents();
        QCOMPARE(!alive.isNull(), staysOpen);
        if (opens) {
            QCOMPARE(browser_.opened.size(), 1);
            QCOMPARE(browser_.opened[0],
                     link == "Label1" ? velorin::webLinkUrl(focused->text()) : velorin::mailLinkUrl(focused->text()));
        } else {
            QVERIFY(browser_.opened.isEmpty());
        }
        if (alive) window->close();
        QTRY_VERIFY(alive.isNull());
    }

    // The icon shows a focus mark on its edge, inside its frame, while it has the focus, however
    // it came: by the Tab key or by a click.
    void theIconShowsAFocusMarkWhileFocused_data() {
        QTest::addColumn<bool>("byClick");
        QTest::newRow("Tab") << false;
        QTest::newRow("click") << true;
    }
    void theIconShowsAFocusMarkWhileFocused() {
        QFETCH(bool, byClick);
        const auto window = shownWindow();
        auto* icon = control<QWidget>(*window, "picIcon");
        const QImage unfocused = icon->grab().toImage();
        if (byClick) {
            QTest::mouseClick(icon, Qt::LeftButton);
        } else {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), icon);
        const QImage focused = icon->grab().toImage();
        QVERIFY(focused != unfocused);
        const QRect picture = icon->contentsRect();
        const QRect frame = icon->rect();
        for (const QRect& untouched :
             {picture.adjusted(1, 1, -1, -1), QRect(frame.topLeft(), QSize(frame.width(), 2))}) {
            QCOMPARE(focused.copy(untouched), unfocused.copy(untouched));  // not on the picture's inside nor the frame
        }
        QTest::keyClick(icon, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Label2"));
        QCOMPARE(icon->grab().toImage(), unfocused);
    }

    void enterEscAndOkCloseTheWindowWhereverTheFocusIs_data() {
        QTest::addColumn<int>("key");  // 0: a click of cmdOK
        QTest::addColumn<QString>("focus");
        for (const char* focus : {"cmdOK", "picIcon"}) {
            QTest::addRow("Return, %s", focus) << int(Qt::Key_Return) << focus;
            QTest::addRow("Enter, %s", focus) << int(Qt::Key_Enter) << focus;
            QTest::addRow("Esc, %s", focus) << int(Qt::Key_Escape) << focus;
        }
        QTest::addRow("Space, cmdOK") << int(Qt::Key_Space) << "cmdOK";
        QTest::addRow("click") << 0 << "cmdOK";
    }

    void enterEscAndOkCloseTheWindowWhereverTheFocusIs() {
        QFETCH(int, key);
        QFETCH(QString, focus);
        auto* window = new velorin::AboutWindow;
        const QPointer<velorin::AboutWindow> alive(window);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto* focused = window->findChild<QWidget*>(focus);
        focused->setFocus();
        QCOMPARE(QApplication::focusWidget(), focused);

        if (key == 0) {
            QTest::mouseClick(control<QPushButton>(*window, "cmdOK"), Qt::LeftButton);
        } else {
            QTest::keyClick(focused, Qt::Key(key));
        }
        QTRY_VERIFY(alive.isNull());  // closed and discarded
    }

    void otherKeysLeaveTheWindowOpen() {
        const auto window = shownWindow();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("picIcon"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(window->isVisible());
    }

    void webLinkOpensTheAddressWithASlash() {
        const auto window = shownWindow();
        QTest::mouseClick(control(*window, "Label1"), Qt::LeftButton);
        QCOMPARE(browser_.opened.size(), 1);
        QCOMPARE(browser_.opened[0], QUrl(projectText("webAddress") + "/"));
        QVERIFY(window->isVisible());
    }

    void mailLinkStartsAMailWithSubjectAndBody() {
        const auto window = shownWindow();
        QTest::mouseClick(control(*window, "Label2"), Qt::LeftButton);
        QCOMPARE(browser_.opened.size(), 1);
        // What the mail program gets: the encoded form, decoded again on its side.
        const QUrl received = QUrl::fromEncoded(browser_.opened[0].toEncoded());
        QCOMPARE(received.scheme(), QStringLiteral("mailto"));
        QCOMPARE(received.path(QUrl::FullyDecoded), projectText("mailAddress"));
        QCOMPARE(decoded(received, "subject"), QStringLiteral("Velorin programi ra"));
        QCOMPARE(decoded(received, "body"), QStringLiteral("Ma 'be xer"));
        QCOMPARE(QUrlQuery(received).queryItems().size(), 2);
        QVERIFY(window->isVisible());
    }

    // A desktop with no browser or mail program for a link: the message says so and shows the
    // address, which the user can select and copy. Where the desktop opens it, no message shows.
    void aLinkTheDesktopCannotOpenShowsItsAddressToCopy_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("address");
        QTest::newRow("web") << "Label1" << projectText("webAddress");
        QTest::newRow("mail") << "Label2" << projectText("mailAddress");
    }
    void aLinkTheDesktopCannotOpenShowsItsAddressToCopy() {
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            QSKIP("only the offscreen platform is sure to have no program for a link");
        QFETCH(QString, link);
        QFETCH(QString, address);
        const auto window = shownWindow();
        QTest::mouseClick(control(*window, link.toLatin1().constData()), Qt::LeftButton);
        QCOMPARE(browser_.opened.size(), 1);  // the desktop, here the catcher, opened it
        QVERIFY(window->findChild<QMessageBox*>() == nullptr);

        for (const char* scheme : {"http", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        QTest::mouseClick(control(*window, link.toLatin1().constData()), Qt::LeftButton);
        initTestCase();  // the catcher again
        QPointer message = window->findChild<QMessageBox*>(QStringLiteral("unopenedLink"));
        QVERIFY(message);
        QTRY_VERIFY(message->isVisible());
        QCOMPARE(message->text(), QStringLiteral("Na adrese nêakeriya:\n\n") + address);
        QCOMPARE(message->windowModality(), Qt::WindowModal);
        // The address can be selected, with the mouse and with the keyboard, and so copied.
        QLabel* shown = nullptr;
        for (QLabel* label : message->findChildren<QLabel*>()) {
            if (label->text() == message->text()) shown = label;
        }
        QVERIFY(shown);
        QVERIFY(shown->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
        QVERIFY(shown->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard));
        shown->setSelection(static_cast<int>(shown->text().size() - address.size()), static_cast<int>(address.size()));
        QCOMPARE(shown->selectedText(), address);
        QTest::keyClick(message->button(QMessageBox::Ok), Qt::Key_Space);
        QTRY_VERIFY(message.isNull());  // closed and deleted
        QVERIFY(window->isVisible());
    }

    void onlyALeftClickOnTheLinkOpensIt() {
        const auto window = shownWindow();
        QLabel* web = control(*window, "Label1");
        QTest::mouseClick(web, Qt::RightButton);
        QTest::mouseClick(control(*window, "Label3"), Qt::LeftButton);
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, surface);
        // Pressed on the link, released away from it: no click.
        QTest::mousePress(web, Qt::LeftButton, {}, web->rect().center());
        QTest::mouseRelease(web, Qt::LeftButton, {}, QPoint(web->width() + 30, 5));
        QVERIFY(browser_.opened.isEmpty());
    }

    void webLinkUrls_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QUrl>("url");
        QTest::newRow("with scheme") << "https://velorin.example.org" << QUrl("https://velorin.example.org/");
        QTest::newRow("without scheme") << "www.example.org" << QUrl("http://www.example.org/");
        QTest::newRow("with a path") << "http://example.org/zazaki" << QUrl("http://example.org/zazaki/");
    }

    void webLinkUrls() {
        QFETCH(QString, address);
        QFETCH(QUrl, url);
        QCOMPARE(velorin::webLinkUrl(address), url);
    }

    void mailLinkUrlsKeepTheAddressExactly_data() {
        QTest::addColumn<QString>("address");
        QTest::newRow("plain") << "velorin@example.org";
        QTest::newRow("plus and dots") << "ferheng.zazaki+velorin@example.org";
        QTest::newRow("percent") << "a%20b@example.org";
    }

    void mailLinkUrlsKeepTheAddressExactly() {
        QFETCH(QString, address);
        const QUrl received = QUrl::fromEncoded(velorin::mailLinkUrl(address).toEncoded());
        QCOMPARE(received.path(QUrl::FullyDecoded), address);
        QCOMPARE(decoded(received, "subject"), QStringLiteral("Velorin programi ra"));
        QCOMPARE(decoded(received, "body"), QStringLiteral("Ma 'be xer"));
    }

    void reopeningShowsNoUnderline() {
        auto* first = new velorin::AboutWindow;
        const QPointer<velorin::AboutWindow> alive(first);
        first->show();
        QVERIFY(QTest::qWaitForWindowExposed(first));
        moveOverSurface(*first);
        moveOver(*first, *control(*first, "Label1"));
        QVERIFY(underlined(*first, "Label1"));
        first->close();
        QTRY_VERIFY(alive.isNull());

        const auto second = shownWindow();
        QVERIFY(!underlined(*second, "Label1"));
        QVERIFY(!underlined(*second, "Label2"));
    }

    void deploymentSettingsOverrideTheProjectTexts() {
        {
            QSettings conf(settingsFile(), QSettings::IniFormat);
            conf.setValue("about/dictionaryAuthor", QStringLiteral("Şêx Ğ."));
            conf.setValue("about/programAuthor", QStringLiteral("Îsa Û."));
            conf.setValue("about/rights", QStringLiteral("© 2031 <b>Ç</b>"));
            conf.setValue("about/source3", QStringLiteral("Ferhengo Pil (Ö. İ.)"));
            conf.setValue("about/webAddress", QStringLiteral("www.zazaki.example"));
            conf.setValue("about/mailAddress", QStringLiteral("ferheng@zazaki.example"));
        }
        const auto window = shownWindow();
        QCOMPARE(control(*window, "Label3")->text(), QStringLiteral("Nustoğê Zozizaroi  :: Şêx Ğ."));
        QCOMPARE(control(*window, "Label4")->text(), QStringLiteral("Vıraştoğê Programi    :: Îsa Û."));
        QCOMPARE(control(*window, "Label7")->text(), QStringLiteral("© 2031 <b>Ç</b>"));
        QCOMPARE(control(*window, "Label9")->text(), QStringLiteral("3. Ferhengo Pil (Ö. İ.)"));
        // What the deployment leaves out comes from the project.
        QCOMPARE(control(*window, "Label5")->text(), QStringLiteral("1. ") + projectText("source1"));
        QCOMPARE(control(*window, "Label1")->text(), QStringLiteral("www.zazaki.example"));
        QCOMPARE(control(*window, "Label2")->text(), QStringLiteral("ferheng@zazaki.example"));

        QTest::mouseClick(control(*window, "Label1"), Qt::LeftButton);
        QTest::mouseClick(control(*window, "Label2"), Qt::LeftButton);
        QCOMPARE(browser_.opened.size(), 2);
        QCOMPARE(browser_.opened[0], QUrl("http://www.zazaki.example/"));
        QCOMPARE(browser_.opened[1].path(), QStringLiteral("ferheng@zazaki.example"));
    }
};

int main(int argc, char* argv[]) {
    // Set before the application starts: QSettings fixes its search paths on first use.
    const QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    QApplication app(argc, argv);
    AboutWindowTest test(configHome.path());
    return QTest::qExec(&test, argc, argv);
}
#include "AboutWindowTest.moc"
