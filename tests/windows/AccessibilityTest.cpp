#include "tests/windows/ProgramWindows.h"

#include "tests/windows/UrlCatcher.h"
#include "windows/AccessibleInterfaces.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>

#include <functional>

using namespace velorin;
using namespace velorin::testing;

namespace {

// Run as a child process: asks every line edit and label every text query at every offset and
// reports each answer that does not hold together. A query that never returns keeps the child
// from ending, which the parent sees.
constexpr char askEveryTextQuery[] = "VELORIN_ASK_EVERY_TEXT_QUERY";

// The texts cover the empty string, plain letters, Turkish letters, and two words ending in a full
// stop, where the word and sentence boundaries differ.
const QStringList queriedTexts{QString(), QStringLiteral("se"), QStringLiteral("çım"),
                               QStringLiteral("Başım ağrıyor.")};

// Returns the number of incoherent answers, not a pass or fail. For "se", of length 2, the offsets
// run from -1 to 3, so 3 queries with 6 boundaries at 5 offsets make 90 calls.
int askEveryTextQueryOf(QAccessibleTextInterface& text, const QString& shown) {
    using Query = QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int*, int*) const;
    const int length = static_cast<int>(shown.size());
    int faults = 0;
    for (const Query query : {&QAccessibleTextInterface::textAtOffset, &QAccessibleTextInterface::textBeforeOffset,
                              &QAccessibleTextInterface::textAfterOffset}) {
        for (const auto boundary :
             {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
              QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary}) {
            // Goes one step past both ends on purpose: `length` is the place after the last
            // character, while -1 and `length + 1` lie outside the text.
            for (int offset = -1; offset <= length + 1; ++offset) {
                // -2 fits neither accepted form of answer, so a query that forgets to set one of
                // the two offsets is counted as a fault.
                int start = -2;
                int end = -2;
                const QString answer = (text.*query)(offset, boundary, &start, &end);
                // An answer may say "nothing here", but then all three parts must agree: both
                // offsets -1 and an empty string.
                const bool none = start == -1 && end == -1 && answer.isEmpty();
                // Otherwise the offsets must lie inside the text and cut out exactly the answer;
                // in the last text, 6..13 has to come with "ağrıyor". The end is exclusive.
                const bool stretch =
                    0 <= start && start <= end && end <= length && answer == shown.mid(start, end - start);
                if (!none && !stretch) {
                    qWarning("\"%s\", offset %d, boundary %d: %d..%d \"%s\"", qPrintable(shown), offset, int(boundary),
                             start, end, qPrintable(answer));
                    ++faults;
                }
            }
        }
    }
    return faults;
}

int askEveryTextQueryInAChild() {
    // Comes before the first query, because Qt keeps the interface it has once made for an object.
    installAccessibleInterfaces();
    int faults = 0;
    for (const QString& shown : queriedTexts) {
        QLineEdit edit(shown);
        QLineEdit readOnly(shown);
        readOnly.setReadOnly(true);
        QLabel label(shown);
        for (QWidget* widget : std::initializer_list<QWidget*>{&edit, &readOnly, &label}) {
            // A widget whose interface offers no text interface is passed over, not counted as a
            // fault.
            if (QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(widget)->textInterface())
                faults += askEveryTextQueryOf(*text, shown);
        }
    }
    // The count is reduced to 0 or 1, since many systems keep just the low eight bits of an exit
    // code and 256 faults would then look like success.
    return faults == 0 ? 0 : 1;
}

// The accessible interfaces below `root` that satisfy `test`, the root included.
void collect(QAccessibleInterface* root, const std::function<bool(QAccessibleInterface*)>& test,
             QList<QAccessibleInterface*>& found) {
    if (test(root)) found.append(root);
    // Walks the tree depth first, parents before children; a null child is skipped.
    for (int i = 0; i < root->childCount(); ++i) {
        if (QAccessibleInterface* child = root->child(i)) collect(child, test, found);
    }
}

// Qt owns the interface and deletes it along with its object, so callers must not delete it.
QAccessibleInterface* accessible(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

// The names of the interfaces of every open window that assistive technology is told have the
// focus: exactly one while the program has it.
QStringList focusedObjects() {
    QList<QAccessibleInterface*> focused;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            collect(
                accessible(window), [](QAccessibleInterface* part) { return part->state().focused; }, focused);
    }
    QStringList names;
    for (QAccessibleInterface* part : focused)
        names.append(part->object() ? part->object()->objectName()
                                    : QStringLiteral("item ") + part->text(QAccessible::Name));
    return names;
}

using velorin::testing::UrlCatcher;

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private:
    UrlCatcher browser_;

    // Gives null both when the window is not open and when it has no child of that name.
    static QWidget* control(const QString& window, const char* name) {
        QWidget* top = topLevelWindow(window);
        return top ? top->findChild<QWidget*>(QString::fromLatin1(name)) : nullptr;
    }

private slots:
    void initTestCase() {
        installAccessibleInterfaces();
        // From here on QDesktopServices hands these schemes to the `open` slot of browser_, so
        // pressing a link starts no outside program.
        for (const char* scheme : {"http", "https", "mailto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &browser_, "open");
    }

    // Runs before each test, so a test can compare the number of opened addresses with a fixed
    // count.
    void init() { browser_.opened.clear(); }

    // Qt 6.4's own answers never return for a word or a sentence at the end of a line edit's
    // text; the child asks everything and is ended if it does not finish.
    void everyTextQueryOfEveryLineEditAndLabelAnswers() {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The variable is what makes main take the child's path. The rest of the environment is
        // passed on, including the platform that main has chosen.
        environment.insert(QString::fromLatin1(askEveryTextQuery), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        // Lets the child's warnings, which name the faulty query, appear in this test's own
        // output.
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForStarted());
        // Far more than the few milliseconds the queries take, even under the sanitizers.
        if (!child.waitForFinished(60'000)) {
            // The second wait lets the killed process really end before the QProcess object is
            // destroyed.
            child.kill();
            child.waitForFinished();
            QFAIL("a text query did not return: the child was ended after 60 s");
        }
        // Checked before the exit code, which means nothing after a crash.
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
    }

    // The rest of a line edit's interface follows the line edit: text, selection, cursor, the
    // places of its characters, and edits, which a read-only box refuses.
    void lineEditInterfaceFollowsItsLineEdit() {
        QWidget window;
        auto* edit = new QLineEdit(QStringLiteral("Başım ağrıyor."), &window);
        auto* readOnly = new QLineEdit(QStringLiteral("se"), &window);
        readOnly->setReadOnly(true);
        edit->setGeometry(0, 0, 300, 30);
        readOnly->setGeometry(0, 40, 300, 30);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QAccessibleInterface* box = accessible(edit);
        QAccessibleTextInterface* text = box->textInterface();
        QVERIFY(text);
        QCOMPARE(box->role(), QAccessible::EditableText);
        QVERIFY(box->state().editable && !box->state().readOnly);
        QCOMPARE(box->text(QAccessible::Value), edit->text());
        QCOMPARE(text->characterCount(), 14);
        // Counting from 0, the "a" stands at 6 and the full stop at 13, which the exclusive end
        // leaves out.
        QCOMPARE(text->text(6, 13), QStringLiteral("ağrıyor"));

        text->setSelection(0, 6, 13);
        QCOMPARE(edit->selectedText(), QStringLiteral("ağrıyor"));
        int start = -1;
        int end = -1;
        text->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(6, 13));
        QCOMPARE(text->selectionCount(), 1);
        text->removeSelection(0);
        QCOMPARE(text->selectionCount(), 0);
        text->setCursorPosition(3);
        QCOMPARE(edit->cursorPosition(), 3);
        QCOMPARE(text->cursorPosition(), 3);

        int previousLeft = -1;
        // Each character must lie to the right of the one before, and the centre of its rectangle
        // must lead back to the same offset.
        for (int offset = 0; offset < 14; ++offset) {
            const QRect character = text->characterRect(offset);
            QVERIFY2(character.left() > previousLeft && character.width() > 0, qPrintable(QString::number(offset)));
            QCOMPARE(text->offsetAtPoint(character.center()), offset);
            previousLeft = character.left();
        }

        // Replaces the five letters of "Başım" with four, so the text shrinks from 14 to 13
        // characters; deleting 4..13 next removes the space, the word and the full stop.
        box->editableTextInterface()->replaceText(0, 5, QStringLiteral("Serê"));
        QCOMPARE(edit->text(), QStringLiteral("Serê ağrıyor."));
        box->editableTextInterface()->deleteText(4, 13);
        QCOMPARE(edit->text(), QStringLiteral("Serê"));

        QAccessibleInterface* shown = accessible(readOnly);
        QVERIFY(shown->state().readOnly && !shown->state().editable);
        // Tries both ways of editing, insertion and setting the whole value; the box must still
        // hold "se".
        shown->editableTextInterface()->insertText(0, QStringLiteral("x"));
        shown->setText(QAccessible::Value, QStringLiteral("y"));
        QCOMPARE(readOnly->text(), QStringLiteral("se"));
    }

    void windowsAreFramesAndTheAboutWindowADialog() {
        ProgramWindows program;
        program.startLauncher();
        program.openTheOthers();
        // Matched by index with ProgramWindows::names, so both lists must keep the same order and
        // length.
        const QList<QAccessible::Role> roles{QAccessible::Window, QAccessible::Window, QAccessible::Window,
                                             QAccessible::Dialog};
        for (qsizetype i = 0; i < ProgramWindows::names.size(); ++i) {
            QWidget* window = topLevelWindow(ProgramWindows::names[i]);
            QVERIFY(window);
            QCOMPARE(accessible(window)->role(), roles[i]);
            QCOMPARE(accessible(window)->text(QAccessible::Name), window->windowTitle());
        }
    }

    // No control a user can reach by Tab, and no other part of a window, is a nameless filler.
    void everyFocusableControlHasANameAndNothingIsANamelessFiller() {
        ProgramWindows program;
        program.startLauncher();
        program.openTheOthers();
        for (QWidget* window : program.windows()) {
            for (QWidget* control : window->findChildren<QWidget*>()) {
                // isVisibleTo asks whether the control would show within its window. The focus
                // policy is tested as a bit, since Qt's stronger policies contain TabFocus.
                if (control->isVisibleTo(window) && (control->focusPolicy() & Qt::TabFocus))
                    QVERIFY2(!accessible(control)->text(QAccessible::Name).isEmpty(),
                             qPrintable(control->objectName()));
            }
            QList<QAccessibleInterface*> fillers;
            collect(
                accessible(window),
                [](QAccessibleInterface* part) {
                    return part->role() == QAccessible::Client && part->text(QAccessible::Name).isEmpty();
                },
                fillers);
            // Lists the fillers before the check below, which ends the test and names only the
            // window. A part need not have an object behind it.
            for (QAccessibleInterface* filler : fillers)
                qWarning("nameless filler: %s",
                         filler->object() ? filler->object()->objectName().toUtf8().constData() : "");
            QVERIFY2(fillers.isEmpty(), qPrintable(window->objectName()));
        }
        QWidget* about = topLevelWindow(QStringLiteral("frmAbout"));
        for (QWidget* line : about->findChildren<QWidget*>(QStringLiteral("Line1")))
            QCOMPARE(accessible(line)->role(), QAccessible::Separator);
    }

    // The press action of the banner and of each link does what its click does, once control is
    // back in the event loop.
    // The focus for assistive technology is where the keyboard's is: on the find box alone
    // while typing, then on the selected row of the list that Tab enters, not on that list
    // itself nor on the rows of the lists besides. The events are checked over AT-SPI
    // (tests/app/AtSpiTest.py): Qt tells none here, where no assistive technology is active.
    void theFocusIsWhereTheKeyboardsIs() {
        ProgramWindows program;
        program.startLauncher();
        QTest::mouseClick(control(QStringLiteral("AnaForm"), "Command1"), Qt::LeftButton);
        QWidget* window = topLevelWindow(QStringLiteral("Zazaki_Tirki"));
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto* find = control(QStringLiteral("Zazaki_Tirki"), "txtFind");
        QTest::keyClicks(find, QStringLiteral("ab"));
        QCOMPARE(focusedObjects(), QStringList{QStringLiteral("txtFind")});

        const auto tabTo = [](Qt::Key key) {
            QTest::keyClick(QApplication::focusWidget(), key);
            QCoreApplication::processEvents();  // the focus is told on the row after the list
        };
        tabTo(Qt::Key_Tab);
        QCOMPARE(focusedObjects(), QStringList{QStringLiteral("item ab")});
        tabTo(Qt::Key_Tab);
        QCOMPARE(focusedObjects(), QStringList{QStringLiteral("item 1. baba")});
        tabTo(Qt::Key_Backtab);
        QCOMPARE(focusedObjects(), QStringList{QStringLiteral("item ab")});
        tabTo(Qt::Key_Down);
        QCOMPARE(focusedObjects(), QStringList{QStringLiteral("item abıl")});
        tabTo(Qt::Key_Backtab);
        QCOMPARE(focusedObjects(), QStringList{QStringLiteral("txtFind")});
    }

    // A list's rows are its children, each with the text of its item; a row's interface stays
    // while its item does and is invalid once the list is refilled, when the list answers with
    // rows of the new items. A row's press action selects it as a click does, once control is
    // back in the event loop, and leaves the focus where it is.
    void listRowsFollowTheirItems() {
        ProgramWindows program;
        program.startLauncher();
        QTest::mouseClick(control(QStringLiteral("AnaForm"), "Command1"), Qt::LeftButton);
        QWidget* window = topLevelWindow(QStringLiteral("Zazaki_Tirki"));
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto* find = control(QStringLiteral("Zazaki_Tirki"), "txtFind");
        QTest::keyClicks(find, QStringLiteral("ab"));

        QAccessibleInterface* words = accessible(control(QStringLiteral("Zazaki_Tirki"), "listSame"));
        QCOMPARE(words->role(), QAccessible::List);
        QCOMPARE(words->childCount(), 2);
        QAccessibleInterface* first = words->child(0);
        QAccessibleInterface* second = words->child(1);
        QCOMPARE(first->role(), QAccessible::ListItem);
        QCOMPARE(first->text(QAccessible::Name), QStringLiteral("ab"));
        QCOMPARE(second->text(QAccessible::Name), QStringLiteral("abıl"));
        QCOMPARE(words->child(0), first);
        QCOMPARE(words->indexOfChild(second), 1);
        QCOMPARE(second->parent(), words);
        QCOMPARE(words->child(2), nullptr);
        QVERIFY(first->state().selected && !second->state().selected);

        QAccessibleActionInterface* press = second->actionInterface();
        QVERIFY(press);
        QCOMPARE(press->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        press->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(!second->state().selected);
        QTRY_VERIFY(second->state().selected);
        QVERIFY(!first->state().selected);
        QCOMPARE(static_cast<QLineEdit*>(control(QStringLiteral("Zazaki_Tirki"), "txtZazaki"))->text(),
                 QStringLiteral("abıl"));
        QCOMPARE(focusedObjects(), QStringList{QStringLiteral("txtFind")});

        QTest::keyClick(find, Qt::Key_Backspace);  // "a" refills the list
        QVERIFY(!first->isValid() && !second->isValid());
        QCOMPARE(words->child(0)->text(QAccessible::Name), QStringLiteral("a"));
        QCOMPARE(words->indexOfChild(words->child(0)), 0);
    }

    // The press action of the banner and of each link does what its click does, once control is
    // back in the event loop.
    void pressActionsDoWhatAClickDoes() {
        ProgramWindows program;
        program.startLauncher();
        QAccessibleActionInterface* banner =
            accessible(control(QStringLiteral("AnaForm"), "Picture1"))->actionInterface();
        QVERIFY(banner);
        QCOMPARE(accessible(control(QStringLiteral("AnaForm"), "Picture1"))->role(), QAccessible::Button);
        QVERIFY(banner->actionNames().contains(QAccessibleActionInterface::pressAction()));
        banner->doAction(QAccessibleActionInterface::pressAction());
        // The press acts later, from the event loop, so the check has to retry while events run.
        QTRY_VERIFY(topLevelWindow(QStringLiteral("frmAbout")));

        for (const char* name : {"Label1", "Label2"}) {
            QAccessibleInterface* link = accessible(control(QStringLiteral("frmAbout"), name));
            QCOMPARE(link->role(), QAccessible::Link);
            QCOMPARE(link->text(QAccessible::Name), static_cast<QLabel*>(link->object())->text());
            link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
        QTRY_COMPARE(browser_.opened.size(), 2);
        // The addresses arrive in the order of the presses: Label1 opens something other than
        // mail, Label2 a mail address.
        QCOMPARE(browser_.opened[0].scheme() == QStringLiteral("mailto"), false);
        QCOMPARE(browser_.opened[1].scheme(), QStringLiteral("mailto"));
        QVERIFY(topLevelWindow(QStringLiteral("frmAbout")));
    }
};

int main(int argc, char* argv[]) {
    // Set before QApplication is built, because it picks the platform plugin then; a platform
    // chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    QApplication application(argc, argv);
    // Has to follow QApplication, which widgets need, and precede qExec: a child that ran the
    // tests would start a child of its own, and so on.
    if (qEnvironmentVariableIsSet(askEveryTextQuery)) return askEveryTextQueryInAChild();
    AccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "AccessibilityTest.moc"
