#include "tests/windows/WindowTesting.h"

#include "windows/AnaForm.h"
#include "windows/WindowSet.h"
#include "windows/pictures/Pictures.h"
#include "windows/toolkit/ProgramLifetime.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <memory>

using namespace velorin;
using namespace velorin::testing;

namespace {

const QString launcherName = QStringLiteral("AnaForm");

// Types one character as the keyboard does, with its text.
void typeText(QWidget* widget, const QString& text) {
    // The character travels in the event's text and the key code stays unknown, so letters such as
    // "ı" that have no simple key code can be typed too.
    for (QChar character : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

}  // namespace

class AnaFormTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<WorkingDirectory> directory_;
    int ends_ = 0;
    std::unique_ptr<ProgramLifetime> lifetime_;
    std::unique_ptr<WindowSet> windows_;

    // Starts as the program's main does, but with a lifetime whose end is counted.
    QWidget* startLauncher() {
        windows_ = std::make_unique<WindowSet>(*lifetime_);
        return showLauncher();
    }

    QWidget* showLauncher() {
        windows_->launcher().show();
        QWidget* launcher = windows_->launcher().window();
        if (!QTest::qWaitForWindowActive(launcher)) qWarning("the launcher did not become active");
        return launcher;
    }

    // Clicks the middle of the child with this object name; the name must be one the launcher has.
    static void press(QWidget* launcher, const QString& control) {
        QTest::mouseClick(launcher->findChild<QWidget*>(control), Qt::LeftButton);
    }

    // Looks for all four windows by name and closes those that are there, so it also tidies up
    // after a test that stopped halfway.
    static void closeEveryWindow() {
        for (const QString& name : {launcherName, QStringLiteral("Zazaki_Tirki"), QStringLiteral("Tirki_Zazaki"),
                                    QStringLiteral("frmAbout")}) {
            if (QWidget* window = topLevelWindow(name)) closeAndDelete(window);
        }
    }

private slots:
    void init() {
        directory_ = std::make_unique<WorkingDirectory>();
        // Written before any window is opened, since a dictionary window loads the file when it is
        // made.
        directory_->writeDictionary();
        ends_ = 0;
        // Takes the place of the real end of the program: the callback counts and the test process
        // goes on.
        lifetime_ = std::make_unique<ProgramLifetime>([this] { ++ends_; });
    }

    void cleanup() {
        closeEveryWindow();
        windows_.reset();
        lifetime_.reset();
        directory_.reset();
    }

    void hasItsDesignedWindowProperties() {
        QWidget* launcher = startLauncher();
        QVERIFY(launcher);
        QCOMPARE(launcher->objectName(), launcherName);
        QCOMPARE(launcher->windowTitle(), QStringLiteral("Velorin"));
        QCOMPARE(launcher->geometry(), QRect(240, 195, 319, 175));
        // Equal limits mean that the user cannot resize the window.
        QCOMPARE(launcher->minimumSize(), launcher->maximumSize());
        const Qt::WindowFlags flags = launcher->windowFlags();
        // The whole type is compared, not one bit, because Qt::Dialog and Qt::Tool contain the
        // Qt::Window bit and would pass a flag test.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);  // the one taskbar entry
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!launcher->windowIcon().isNull());
    }

    void placesItsControlsAsDesigned_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        // The rectangles are x, y, width and height. Command1 covers the columns 8 to 160 and
        // Command2 begins at 160, so the two buttons share one column; the picture ends at the
        // same right edge as Command2, 8 + 305 = 160 + 153.
        QTest::newRow("Command1") << "Command1" << QRect(8, 8, 153, 57);
        QTest::newRow("Command2") << "Command2" << QRect(160, 8, 153, 57);
        QTest::newRow("Picture1") << "Picture1" << QRect(8, 72, 305, 100);
    }
    void placesItsControlsAsDesigned() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QWidget* launcher = startLauncher();
        QVERIFY(launcher);
        QWidget* control = launcher->findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(control->geometry(), geometry);
    }

    void showsItsButtonsAndBanner() {
        QWidget* launcher = startLauncher();
        QVERIFY(launcher);
        for (const auto& [name, caption] : {std::pair{"Command1", QStringLiteral("Zazaki-Tırki")},
                                            std::pair{"Command2", QStringLiteral("Tırki-Zazaki")}}) {
            auto* button = launcher->findChild<QPushButton*>(QString::fromLatin1(name));
            QVERIFY(button);
            QCOMPARE(button->text(), caption);
            // With neither property set, Enter pressed elsewhere in the window cannot trigger a
            // button.
            QVERIFY(!button->isDefault());
            QVERIFY(!button->autoDefault());
            QCOMPARE(button->font().pointSizeF(), 9.75);
            // The font of a widget is just a request; QFontInfo tells whether the font really used
            // is bold.
            QVERIFY(QFontInfo(button->font()).bold());
        }
        auto* picture = launcher->findChild<QLabel*>(QStringLiteral("Picture1"));
        QVERIFY(picture);
        QVERIFY(!picture->pixmap().isNull());
        // The label keeps the picture in its own size and scales it while painting, so the pixmap
        // is compared with the source and not with the label's 305 by 100.
        QCOMPARE(picture->pixmap().size(), bannerPicture().size());
        QVERIFY(picture->hasScaledContents());
        QCOMPARE(picture->cursor().shape(), handCursor().shape());
        // Cursors made from a pixmap share one shape value, so the images have to be compared as
        // well.
        QCOMPARE(picture->cursor().pixmap().toImage(), handCursor().pixmap().toImage());
    }

    void theFocusStartsOnCommand1AndFollowsTheTabOrder() {
        QWidget* launcher = startLauncher();
        QVERIFY(launcher);
        // Command1 stands at both ends, which makes the last step prove that Tab wraps around.
        const QStringList order{"Command1", "Command2", "Picture1", "Command1"};
        QCOMPARE(QApplication::focusWidget()->objectName(), order.front());
        for (qsizetype step = 1; step < order.size(); ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), order[step]);
        }
    }

    // Enter and Space press the focused button or banner; Enter and Esc do nothing anywhere else.
    void keysPressOnlyTheFocusedButton_data() {
        QTest::addColumn<QString>("focused");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("window");  // the window that opens; empty for none
        // Each button gets four rows: three keys that open its window and Esc, which opens none.
        for (const auto& [button, window] :
             {std::pair{"Command1", "Zazaki_Tirki"}, std::pair{"Command2", "Tirki_Zazaki"}}) {
            QTest::addRow("Return, %s", button) << button << int(Qt::Key_Return) << window;
            QTest::addRow("Enter, %s", button) << button << int(Qt::Key_Enter) << window;
            QTest::addRow("Space, %s", button) << button << int(Qt::Key_Space) << window;
            QTest::addRow("Esc, %s", button) << button << int(Qt::Key_Escape) << "";
        }
        for (const auto& [key, name] : {std::pair{Qt::Key_Return, "Return"}, std::pair{Qt::Key_Enter, "Enter"},
                                        std::pair{Qt::Key_Space, "Space"}})
            QTest::addRow("%s, Picture1", name) << "Picture1" << int(key) << "frmAbout";
        QTest::addRow("Esc, Picture1") << "Picture1" << int(Qt::Key_Escape) << "";
        // An ordinary letter shows that the picture answers to the press keys and not to whatever
        // key arrives.
        QTest::addRow("A, Picture1") << "Picture1" << int(Qt::Key_A) << "";
    }
    void keysPressOnlyTheFocusedButton() {
        QFETCH(QString, focused);
        QFETCH(int, key);
        QFETCH(QString, window);
        QWidget* launcher = startLauncher();
        QVERIFY(launcher);
        auto* control = launcher->findChild<QWidget*>(focused);
        control->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), control);
        QTest::keyClick(control, Qt::Key(key));
        // All three windows are counted, so a key that opens the wrong window, or a second one
        // besides the right one, fails as well. An empty expected name matches none of them, and
        // each count must be 0.
        for (const QString& other :
             {QStringLiteral("Zazaki_Tirki"), QStringLiteral("Tirki_Zazaki"), QStringLiteral("frmAbout")})
            QCOMPARE(topLevelWindowCount(other), other == window ? 1 : 0);
        if (!window.isEmpty()) QVERIFY(QTest::qWaitForWindowActive(topLevelWindow(window)));
        // The key must not close the launcher or end the program either, which matters most for
        // Esc.
        QVERIFY(launcher->isVisible());
        QCOMPARE(ends_, 0);
    }

    // The button that has the focus when the launcher opens shows its focus mark at once, as it
    // does after the Tab key has moved the focus away and back. (The about window's button that
    // has the focus at its start is its default button, which the style marks in any case.)
    void theFocusedButtonShowsItsFocusMarkFromTheStart() {
        QWidget* launcher = startLauncher();
        QVERIFY(launcher);
        auto* focused = launcher->findChild<QWidget*>(QStringLiteral("Command1"));
        QCOMPARE(QApplication::focusWidget(), focused);
        QTest::qWait(300);  // what the desktop sends after the activation comes in
        const QImage atStart = focused->grab().toImage();
        QTest::keyClick(focused, Qt::Key_Tab);
        const QImage unfocused = focused->grab().toImage();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), focused);
        QVERIFY(atStart != unfocused);
        QCOMPARE(atStart, focused->grab().toImage());
    }

    // The picture shows a focus mark around its edge while it has the focus, and only then.
    void thePictureShowsAFocusMarkWhileFocused() {
        QWidget* launcher = startLauncher();
        QVERIFY(launcher);
        auto* picture = launcher->findChild<QWidget*>(QStringLiteral("Picture1"));
        // Taken while Command1 has the focus, as the reference for both later comparisons.
        const QImage unfocused = picture->grab().toImage();
        // Two steps are needed: from Command1 to Command2, and from there to the picture.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), picture);
        const QImage focused = picture->grab().toImage();
        QVERIFY(focused != unfocused);
        // Leaves out one pixel on each side, so of 305 by 100 the inner 303 by 98 must stay
        // unchanged.
        const QRect inner = picture->rect().adjusted(1, 1, -1, -1);
        QCOMPARE(focused.copy(inner), unfocused.copy(inner));  // the mark lies on the edge only
        // The third Tab takes the focus away again, and the picture must return to exactly its
        // first look.
        QTest::keyClick(picture, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Command1"));
        QCOMPARE(picture->grab().toImage(), unfocused);
    }

    void eachControlShowsItsWindowOnce_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("window");
        QTest::newRow("Command1") << "Command1"
                                  << "Zazaki_Tirki";
        QTest::newRow("Command2") << "Command2"
                                  << "Tirki_Zazaki";
        QTest::newRow("Picture1") << "Picture1"
                                  << "frmAbout";
    }
    void eachControlShowsItsWindowOnce() {
        QFETCH(QString, control);
        QFETCH(QString, window);
        QWidget* launcher = startLauncher();
        QVERIFY(launcher);
        press(launcher, control);
        // A QPointer turns null when its window is deleted, so the comparison after the second
        // press would also notice a window that was destroyed and made anew.
        QPointer<QWidget> shown = topLevelWindow(window);
        QVERIFY(shown);
        QVERIFY(shown->isVisible());
        QCOMPARE(shown->parentWidget(), nullptr);  // no owner
        QVERIFY(QTest::qWaitForWindowActive(shown));
        QVERIFY(launcher->isVisible());  // modeless: the launcher stays usable

        // Brings the launcher to the front first, so that the second press has to raise the window
        // that is already open.
        launcher->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(launcher));
        press(launcher, control);
        QCOMPARE(topLevelWindowCount(window), 1);
        QCOMPARE(topLevelWindow(window), shown.data());
        QVERIFY(QTest::qWaitForWindowActive(shown));
    }

    void aSecondPressLeavesTheDictionaryWindowUnchanged() {
        QWidget* launcher = startLauncher();
        QVERIFY(launcher);
        press(launcher, QStringLiteral("Command1"));
        QWidget* window = topLevelWindow(QStringLiteral("Zazaki_Tirki"));
        QVERIFY(window);
        // Puts a state into the window that a freshly loaded one would not have; the checks at the
        // end look for it.
        typeText(window->findChild<QWidget*>(QStringLiteral("txtFind")), QStringLiteral("ab"));
        // Opens another window in between, so the dictionary window is not the latest one when it
        // is asked for again.
        press(launcher, QStringLiteral("Command2"));
        press(launcher, QStringLiteral("Command1"));
        QCOMPARE(topLevelWindow(QStringLiteral("Zazaki_Tirki")), window);
        QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("txtFind"))->text(), QStringLiteral("ab"));
        QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("txtAnlam"))->text(), QStringLiteral("baba"));
    }

    void allFourWindowsCanBeOpenTogether() {
        QWidget* launcher = startLauncher();
        QVERIFY(launcher);
        for (const char* control : {"Command1", "Command2", "Picture1"}) press(launcher, QString::fromLatin1(control));
        for (const char* name : {"AnaForm", "Zazaki_Tirki", "Tirki_Zazaki", "frmAbout"}) {
            QWidget* window = topLevelWindow(QString::fromLatin1(name));
            QVERIFY2(window && window->isVisible(), name);
        }
        // The launcher and the three windows that it opened.
        QCOMPARE(lifetime_->loadedWindows(), 4);
    }

    // The program ends when its last loaded window closes, whichever that is, and not before.
    void endsWhenTheLastWindowCloses_data() {
        // `opened` holds the controls to press and `closingOrder` the windows to close. The second
        // list must name each open window including the launcher, since the expected count of
        // loaded windows is taken from its length.
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<QStringList>("closingOrder");
        QTest::newRow("the launcher alone") << QStringList{} << QStringList{"AnaForm"};
        QTest::newRow("the launcher first, then a dictionary window and the about window")
            << QStringList{"Command1", "Picture1"} << QStringList{"AnaForm", "Zazaki_Tirki", "frmAbout"};
        QTest::newRow("the launcher first, then the about window and a dictionary window")
            << QStringList{"Picture1", "Command2"} << QStringList{"AnaForm", "frmAbout", "Tirki_Zazaki"};
        QTest::newRow("all four, the launcher last")
            << QStringList{"Command1", "Command2", "Picture1"}
            << QStringList{"Zazaki_Tirki", "Tirki_Zazaki", "frmAbout", "AnaForm"};
        QTest::newRow("all four, the launcher first")
            << QStringList{"Command1", "Command2", "Picture1"}
            << QStringList{"AnaForm", "Tirki_Zazaki", "Zazaki_Tirki", "frmAbout"};
        QTest::newRow("all four, the launcher second")
            << QStringList{"Command1", "Command2", "Picture1"}
            << QStringList{"frmAbout", "AnaForm", "Zazaki_Tirki", "Tirki_Zazaki"};
        QTest::newRow("all four, the launcher third")
            << QStringList{"Picture1", "Command2", "Command1"}
            << QStringList{"Tirki_Zazaki", "frmAbout", "AnaForm", "Zazaki_Tirki"};
    }
    void endsWhenTheLastWindowCloses() {
        QFETCH(QStringList, opened);
        QFETCH(QStringList, closingOrder);
        QWidget* launcher = startLauncher();
        QVERIFY(launcher);
        for (const QString& control : opened) press(launcher, control);
        // Before each closing the program must not have ended, and after it the lifetime must know
        // of the remaining windows: with three windows the counts are 2, 1 and 0.
        for (qsizetype step = 0; step < closingOrder.size(); ++step) {
            QCOMPARE(ends_, 0);
            QWidget* window = topLevelWindow(closingOrder[step]);
            QVERIFY2(window, qPrintable(closingOrder[step]));
            closeAndDelete(window);
            QCOMPARE(lifetime_->loadedWindows(), closingOrder.size() - step - 1);
        }
        // Exactly once, so a second report of the end would fail too.
        QCOMPARE(ends_, 1);
    }

    // A window closed and shown again counts once.
    void aWindowReopenedKeepsTheProgramRunning() {
        QWidget* launcher = startLauncher();
        QVERIFY(launcher);
        press(launcher, QStringLiteral("Command1"));
        closeAndDelete(topLevelWindow(QStringLiteral("Zazaki_Tirki")));
        // The count goes from 1 to 2, back to 1 when the window closes, and to 2 again here;
        // closing the launcher then leaves 1, and the last closing ends the program.
        press(launcher, QStringLiteral("Command1"));
        closeAndDelete(launcher);
        QCOMPARE(ends_, 0);
        closeAndDelete(topLevelWindow(QStringLiteral("Zazaki_Tirki")));
        QCOMPARE(ends_, 1);
    }

    // The windows the launcher opened outlive it: a launcher shown again raises them and opens no
    // second one.
    void aLauncherShownAgainFindsTheWindowsItOpened() {
        QWidget* launcher = startLauncher();
        QVERIFY(launcher);
        press(launcher, QStringLiteral("Command1"));
        press(launcher, QStringLiteral("Picture1"));
        const QPointer<QWidget> dictionary = topLevelWindow(QStringLiteral("Zazaki_Tirki"));
        const QPointer<QWidget> about = topLevelWindow(QStringLiteral("frmAbout"));
        QVERIFY(dictionary && about);
        closeAndDelete(launcher);

        launcher = showLauncher();
        QVERIFY(launcher);
        press(launcher, QStringLiteral("Command1"));
        press(launcher, QStringLiteral("Picture1"));
        QCOMPARE(topLevelWindow(QStringLiteral("Zazaki_Tirki")), dictionary.data());
        QCOMPARE(topLevelWindow(QStringLiteral("frmAbout")), about.data());
        QCOMPARE(lifetime_->loadedWindows(), 3);
    }

    // The real rule in the real event loop: a dictionary window keeps working after the
    // launcher has closed, and the loop ends with status 0 when that window closes.
    void theEventLoopEndsWithTheLastWindow() {
        // Without a callback this lifetime ends the real event loop. It replaces the counting one
        // before startLauncher makes a slot that refers to it.
        lifetime_ = std::make_unique<ProgramLifetime>();
        // This and the flag below are filled in by callbacks that hold references to them, so both
        // must outlive the event loop.
        QString lookedUp;
        bool stillRunningAfterTheLauncher = false;
        const EventLoopRun run = runEventLoop([&] {
            QWidget* launcher = startLauncher();
            press(launcher, QStringLiteral("Command1"));
            launcher->close();
            // Two turns of the loop later, after whatever closing the launcher posted (a quit,
            // under Qt's own rule), the dictionary window is still open and working.
            QTimer::singleShot(0, [&] {
                // Delivers what is already waiting in the queue before the inner timer is set, so
                // that the check runs after the effects of the closing.
                QCoreApplication::sendPostedEvents();
                // Qt deletes the slot object that singleShot makes once it has been called; the
                // analyzer loses it in Qt's header and reports a leak there.
                QTimer::singleShot(0, [&] {  // NOLINT(clang-analyzer-cplusplus.NewDeleteLeaks)
                    stillRunningAfterTheLauncher = topLevelWindow(launcherName) == nullptr;
                    QWidget* window = topLevelWindow(QStringLiteral("Zazaki_Tirki"));
                    // Without the window nothing would be left to end the loop by closing; the odd
                    // status makes the check for 0 fail instead of letting the test hang.
                    if (!window) return QCoreApplication::exit(-1);
                    typeText(window->findChild<QWidget*>(QStringLiteral("txtFind")), QStringLiteral("ab"));
                    lookedUp = window->findChild<QLineEdit*>(QStringLiteral("txtAnlam"))->text();
                    // Now the last window closes, and the loop is expected to end by itself with
                    // status 0.
                    window->close();
                });
            });
        });
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.messages.isEmpty());
        QVERIFY(stillRunningAfterTheLauncher);
        QCOMPARE(lookedUp, QStringLiteral("baba"));
        QCOMPARE(topLevelWindow(QStringLiteral("Zazaki_Tirki")), nullptr);
    }

    void aFailedLoadFromTheLauncherIsReportedAndEndsTheProgram() {
        directory_.reset();
        directory_ = std::make_unique<WorkingDirectory>();  // without Zozizaro.mdb
        lifetime_ = std::make_unique<ProgramLifetime>();
        const EventLoopRun run = runEventLoop([this] { press(startLauncher(), QStringLiteral("Command2")); });
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.messageTitles, QStringList{QStringLiteral("Velorin")});
        QCOMPARE(run.messages,
                 QStringList{QStringLiteral("Error 3024: Could not find file '%1'.").arg(directory_->databaseFile())});
        QCOMPARE(topLevelWindow(QStringLiteral("Tirki_Zazaki")), nullptr);
    }
};

VELORIN_WINDOW_TEST_MAIN(AnaFormTest)
#include "AnaFormTest.moc"
