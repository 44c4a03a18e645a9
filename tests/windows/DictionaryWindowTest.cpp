#include "tests/windows/WindowTesting.h"

#include "windows/DictionaryWindow.h"
#include "windows/DictionaryWindowKind.h"
#include "windows/toolkit/ErrorBoundary.h"
#include "windows/toolkit/ProgramLifetime.h"
#include "windows/toolkit/WindowSlot.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRawFont>

#include <memory>

using namespace velorin;
using namespace velorin::testing;

namespace {

// Any name other than that of the first kind gives tirkiZazaki, so a misspelt name is not noticed
// here.
const DictionaryWindowKind& kindNamed(const QString& name) {
    return name == QLatin1String(zazakiTirki.objectName) ? zazakiTirki : tirkiZazaki;
}

// The headword box is the one control whose name differs between the two kinds; in Zazaki_Tirki it
// is txtZazaki.
QString headwordBoxOf(const QString& kindName) { return QString::fromLatin1(kindNamed(kindName).headwordBoxName); }

// Reads the model and not the screen, so rows that are scrolled out of sight are included.
QStringList itemsOf(const QAbstractItemView* list) {
    QStringList items;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        items.append(list->model()->index(row, 0).data().toString());
    return items;
}

// Asks the selection and not the current item, as the two can differ in Qt. Without a selection
// the result is an empty string, which expectScreen relies on for empty lists.
QString selectedItemOf(const QAbstractItemView* list) {
    const QModelIndexList selected = list->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? QString() : selected.front().data().toString();
}

// Types one character as the keyboard does, with its text (QTest::keyClicks knows only Latin-1).
void typeCharacter(QWidget* widget, QChar character) {
    // A line edit inserts the text of the event, so the unknown key code does no harm to letters
    // such as "ı" and "ğ".
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

void typeText(QWidget* widget, const QString& text) {
    // One key event for each character, so the window looks up after each of them: "ab" passes
    // through the result for "a" first.
    for (QChar character : text) typeCharacter(widget, character);
}

// What a dictionary window shows.
struct Screen {
    // A Screen made from `{}` describes an empty window. The tests fill it in the order of these
    // fields, so a new field belongs at the end.
    QStringList words;
    QStringList meanings;
    QString headword;
    QString meaning;
    QString sample;
    // Zero unless a test has moved the selection in the word list; clickingAnItemShowsIt expects
    // row 1.
    int selectedWordRow = 0;
};

}  // namespace

// Lets a Screen be stored in a test table's column; the macro specializes a template of Qt and so
// has to stand outside the namespace above.
Q_DECLARE_METATYPE(Screen)

class DictionaryWindowTest : public QObject {
    Q_OBJECT

private:
    // Declared in the order of creation, so that destruction in reverse removes the slots before
    // the lifetime they refer to.
    std::unique_ptr<WorkingDirectory> directory_;
    std::unique_ptr<ProgramLifetime> lifetime_;
    std::unique_ptr<WindowSlot> zazakiTirki_;
    std::unique_ptr<WindowSlot> tirkiZazaki_;

    // Picks with the same rule as kindNamed: a name that is not the first kind's gives the second
    // slot.
    WindowSlot& slotOf(const QString& kindName) {
        return kindName == QLatin1String(zazakiTirki.objectName) ? *zazakiTirki_ : *tirkiZazaki_;
    }

    // Shows the window as the launcher does and waits until it has the focus.
    QWidget* open(const QString& kindName) {
        // Calling this again for an open window brings the same window to the front, as
        // aSecondShowOnlyBringsTheWindowToTheFront checks. The result can be null, so tests verify
        // it before use.
        WindowSlot& slot = slotOf(kindName);
        slot.show();
        QWidget* window = slot.window();
        if (window && !QTest::qWaitForWindowActive(window))
            qWarning("window %s did not become active", qPrintable(kindName));
        return window;
    }

    template <typename Control>
    static Control* control(QWidget* window, const QString& name) {
        // Searches all descendants, for the type as well as the name: a control of another class
        // counts as missing. The warning tells which name was asked for.
        auto* found = window->findChild<Control*>(name);
        if (!found) qWarning("no control %s", qPrintable(name));
        return found;
    }

    // A failed QCOMPARE returns from this helper alone. The test is marked as failed but continues
    // after the call, so later messages may be consequences of the first.
    static void expectScreen(QWidget* window, const QString& kindName, const Screen& expected) {
        const auto* words = control<QAbstractItemView>(window, QStringLiteral("listSame"));
        const auto* meanings = control<QAbstractItemView>(window, QStringLiteral("listMeaning"));
        QCOMPARE(itemsOf(words), expected.words);
        // value() gives an empty string for a row that does not exist, which equals what
        // selectedItemOf returns for a list without a selection. Empty screens thus need no case
        // of their own.
        QCOMPARE(selectedItemOf(words), expected.words.value(expected.selectedWordRow));
        QCOMPARE(itemsOf(meanings), expected.meanings);
        // The first meaning is expected to be selected; tests that move to another meaning compare
        // the controls one by one instead.
        QCOMPARE(selectedItemOf(meanings), expected.meanings.value(0));
        QCOMPARE(control<QLineEdit>(window, headwordBoxOf(kindName))->text(), expected.headword);
        // The list numbers its meanings and the box does not: "1. baba" in the list goes with
        // "baba" here.
        QCOMPARE(control<QLineEdit>(window, QStringLiteral("txtAnlam"))->text(), expected.meaning);
        QCOMPARE(control<QLineEdit>(window, QStringLiteral("txtSample"))->text(), expected.sample);
    }

    // Shared by the tests that run once for each kind; they fetch the column as `kind`.
    static void addKindRows() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("Zazaki_Tirki") << QString::fromLatin1(zazakiTirki.objectName);
        QTest::newRow("Tirki_Zazaki") << QString::fromLatin1(tirkiZazaki.objectName);
    }

private slots:
    void init() {
        directory_ = std::make_unique<WorkingDirectory>();
        directory_->writeDictionary();
        // An empty callback, so closing the last window in a test has no effect on the test
        // process.
        lifetime_ = std::make_unique<ProgramLifetime>([] {});
        // The factories run when a slot is shown, not here, so a test can still change the
        // dictionary file before it opens a window.
        zazakiTirki_ =
            std::make_unique<WindowSlot>(*lifetime_, [] { return std::make_unique<DictionaryWindow>(zazakiTirki); });
        tirkiZazaki_ =
            std::make_unique<WindowSlot>(*lifetime_, [] { return std::make_unique<DictionaryWindow>(tirkiZazaki); });
    }

    void cleanup() {
        // A test may have closed its windows already, so each slot is asked first. The windows
        // have to be gone before the slots and the lifetime are reset.
        for (WindowSlot* slot : {zazakiTirki_.get(), tirkiZazaki_.get()}) {
            if (slot->window()) closeAndDelete(slot->window());
        }
        zazakiTirki_.reset();
        tirkiZazaki_.reset();
        lifetime_.reset();
        directory_.reset();
    }

    void opensEmptyWithTheFocusInTheFindBox_data() { addKindRows(); }
    void opensEmptyWithTheFocusInTheFindBox() {
        QFETCH(QString, kind);
        QWidget* window = open(kind);
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(control<QLineEdit>(window, QStringLiteral("txtFind"))->text(), QString());
        // The empty Screen stands for two empty lists and three empty boxes; no headword may be
        // shown before something is typed.
        expectScreen(window, kind, {});
        QCOMPARE(QApplication::focusWidget(), control<QWidget>(window, QStringLiteral("txtFind")));
    }

    void hasItsDesignedWindowProperties_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QPoint>("position");
        QTest::newRow("Zazaki_Tirki") << "Zazaki_Tirki" << QStringLiteral("Velorin  -  Zazaki-Tırki")
                                      << QPoint(315, 292);
        QTest::newRow("Tirki_Zazaki") << "Tirki_Zazaki" << QStringLiteral("Velorin - Tırki-Zazaki") << QPoint(315, 315);
    }
    void hasItsDesignedWindowProperties() {
        QFETCH(QString, kind);
        QFETCH(QString, caption);
        QFETCH(QPoint, position);
        QWidget* window = open(kind);
        QVERIFY(window);
        QCOMPARE(window->objectName(), kind);
        QCOMPARE(window->windowTitle(), caption);
        // geometry() leaves out the window frame, so the size is that of the area that holds the
        // controls.
        QCOMPARE(window->geometry(), QRect(position, QSize(449, 338)));
        // Minimum and maximum are both equal to the size, which makes the window impossible to
        // resize.
        QCOMPARE(window->minimumSize(), QSize(449, 338));
        QCOMPARE(window->maximumSize(), QSize(449, 338));
        const Qt::WindowFlags flags = window->windowFlags();
        // Compared as a whole type, since Qt::Tool is made of several bits, some of which other
        // window types share.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);  // no taskbar entry
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!window->windowIcon().isNull());
        QVERIFY(window->parentWidget() == nullptr);
    }

    void placesItsControlsAsDesigned_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        // Both kinds have the same layout, so one list of rectangles serves for both; only the
        // name of the headword box is taken from the kind.
        for (const DictionaryWindowKind* kind : {&zazakiTirki, &tirkiZazaki}) {
            const QString kindName = QString::fromLatin1(kind->objectName);
            // The kind becomes part of the row's name, because a test table needs different names
            // for the same control in the two windows.
            const auto row = [&](const QString& name, QRect geometry) {
                QTest::addRow("%s %s", kind->objectName, qPrintable(name)) << kindName << name << geometry;
            };
            row(QStringLiteral("Label1"), {16, 8, 49, 17});
            row(QStringLiteral("txtFind"), {16, 24, 201, 19});
            // The right edges line up at 433: 320 + 113 here, 232 + 201 for the meaning list and
            // 16 + 417 for the three result boxes.
            row(QStringLiteral("cmdBul"), {320, 24, 113, 25});
            row(QStringLiteral("listSame"), {16, 56, 201, 186});
            row(QStringLiteral("listMeaning"), {232, 56, 201, 186});
            // The result boxes are 24 apart and 19 high, which leaves 5 pixels between them; the
            // last one ends at 331, inside the height of 338.
            row(QString::fromLatin1(kind->headwordBoxName), {16, 264, 417, 19});
            row(QStringLiteral("txtAnlam"), {16, 288, 417, 19});
            row(QStringLiteral("txtSample"), {16, 312, 417, 19});
        }
    }
    void placesItsControlsAsDesigned() {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QWidget* window = open(kind);
        QVERIFY(window);
        QWidget* widget = control<QWidget>(window, name);
        QVERIFY(widget);
        QCOMPARE(widget->geometry(), geometry);
        // Tried here for both kinds, while the exact names are compared below for Zazaki_Tirki
        // alone.
        QVERIFY(!widget->accessibleName().isEmpty());
    }

    void namesItsControlsForAScreenReader() {
        QWidget* window = open(QStringLiteral("Zazaki_Tirki"));
        QVERIFY(window);
        const QList<std::pair<QString, QString>> names{
            {QStringLiteral("txtFind"), QStringLiteral("Qese")},
            {QStringLiteral("listSame"), QStringLiteral("Qeseyê ke vejiyay")},
            {QStringLiteral("listMeaning"), QStringLiteral("Manayi")},
            {QStringLiteral("txtZazaki"), QStringLiteral("Qeseyo weçinaye")},
            {QStringLiteral("txtAnlam"), QStringLiteral("Mana")},
            {QStringLiteral("txtSample"), QStringLiteral("Nımune")},
            {QStringLiteral("cmdBul"), QStringLiteral("Başo")},
        };
        // Compared as set on the widgets; what the accessible interfaces make of them is not
        // looked at here.
        for (const auto& [name, accessibleName] : names)
            QCOMPARE(control<QWidget>(window, name)->accessibleName(), accessibleName);
        QCOMPARE(control<QLabel>(window, QStringLiteral("Label1"))->text(), QStringLiteral("Qese"));
        // Being the label's buddy ties the find box to its visible caption.
        QCOMPARE(control<QLabel>(window, QStringLiteral("Label1"))->buddy(),
                 control<QWidget>(window, QStringLiteral("txtFind")));
        QCOMPARE(control<QPushButton>(window, QStringLiteral("cmdBul"))->text(), QStringLiteral("Başo"));
    }

    void usesBoldFontsThatShowEveryTurkishAndZazakiLetter_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qreal>("points");
        // The label and the button use the larger size, the find box, lists and result boxes the
        // smaller one.
        QTest::newRow("Label1") << "Label1" << 9.75;
        QTest::newRow("cmdBul") << "cmdBul" << 9.75;
        for (const char* name : {"txtFind", "listSame", "listMeaning", "txtZazaki", "txtAnlam", "txtSample"})
            QTest::newRow(name) << name << 8.25;
    }
    void usesBoldFontsThatShowEveryTurkishAndZazakiLetter() {
        QFETCH(QString, name);
        QFETCH(qreal, points);
        QWidget* window = open(QStringLiteral("Zazaki_Tirki"));
        QVERIFY(window);
        const QFont font = control<QWidget>(window, name)->font();
        QCOMPARE(font.pointSizeF(), points);
        // The font of the control is a request; QFontInfo describes the one that was really chosen
        // for it on this system.
        const QFontInfo used(font);
        QVERIFY(used.bold());
        QCOMPARE(used.styleHint(), QFont::SansSerif);
        // A raw font is one single font without Qt's fallback to others. Asking it shows whether
        // the font itself has a letter, which a normal font would hide by borrowing the letter
        // elsewhere.
        const QRawFont raw = QRawFont::fromFont(font);
        QVERIFY(raw.isValid());
        // Makes sure that the letters are looked up in the same family that the control uses.
        QCOMPARE(raw.familyName(), used.family());
        for (QChar letter : QStringLiteral("çğıiöşüêîûÇĞIİÖŞÜÊÎÛ"))
            QVERIFY2(raw.supportsCharacter(letter), qPrintable(used.family() + QStringLiteral(" lacks ") + letter));
    }

    void looksUpAfterEveryKeystroke_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Screen>("expected");
        const QString zazaki = QStringLiteral("Zazaki_Tirki");
        const QString turkish = QStringLiteral("Tirki_Zazaki");
        // A single letter must match a whole headword: "ab", "abıl" and "ac" also begin with "a"
        // and are not listed.
        QTest::newRow("one letter lists only that headword")
            << zazaki << "a" << Screen{{"a"}, {"1. o"}, "a", "o", "A vano."};
        // From two letters on, the beginning is enough. The first word is selected, and the
        // meanings and the sample are those of "ab".
        QTest::newRow("two letters list every headword that begins so")
            << zazaki << "ab" << Screen{{"ab", "abıl"}, {"1. baba", "2. ata"}, "ab", "baba", "Abê mı ame."};
        QTest::newRow("a Zazaki letter") << zazaki << QStringLiteral("abı")
                                         << Screen{{QStringLiteral("abıl")},
                                                   {QStringLiteral("1. akıl")},
                                                   QStringLiteral("abıl"),
                                                   QStringLiteral("akıl"),
                                                   QStringLiteral("Abılê ey zaf o.")};
        // The letters before the last one do find "abıl", so this row shows that a failed lookup
        // clears the earlier result.
        QTest::newRow("no match empties everything") << zazaki << QStringLiteral("abıx") << Screen{};
        // The headword is still listed and shown, while the meaning list and the two boxes that
        // depend on it stay empty.
        QTest::newRow("a headword without meanings") << zazaki << "ac" << Screen{{"ac"}, {}, "ac", "", ""};
        // The dictionary has "es(nia)", but a single letter does not find words that merely begin
        // with it.
        QTest::newRow("one letter that is no headword") << zazaki << "e" << Screen{};
        QTest::newRow("a marked headword is listed in Zazaki_Tirki")
            << zazaki << "es"
            << Screen{{"es(nia)"}, {QStringLiteral("1. kırmızı")}, "es(nia)", QStringLiteral("kırmızı"), "Es sur o."};
        QTest::newRow("a marked headword is hidden in Tirki_Zazaki")
            << turkish << QStringLiteral("ağ")
            << Screen{{QStringLiteral("ağaç"), QStringLiteral("ağaçlık")},
                      {"1. dar"},
                      QStringLiteral("ağaç"),
                      "dar",
                      "Dar berz o."};
        QTest::newRow("only marked matches leave Tirki_Zazaki empty") << turkish << "ku" << Screen{};
        QTest::newRow("a Turkish headword") << turkish << "be" << Screen{{"ben"}, {"1. ez"}, "ben", "ez", "Ez ita ra."};
    }
    void looksUpAfterEveryKeystroke() {
        QFETCH(QString, kind);
        QFETCH(QString, typed);
        QFETCH(Screen, expected);
        QWidget* window = open(kind);
        QVERIFY(window);
        // Typed in one go, with the lookups in between left unchecked; the final screen must not
        // depend on them.
        typeText(control<QWidget>(window, QStringLiteral("txtFind")), typed);
        QCOMPARE(control<QLineEdit>(window, QStringLiteral("txtFind"))->text(), typed);
        expectScreen(window, kind, expected);
    }

    // Deleting, pasting and undoing change the text as typing does, and each change looks up.
    void looksUpAfterEveryKindOfEdit() {
        QWidget* window = open(QStringLiteral("Zazaki_Tirki"));
        QVERIFY(window);
        auto* find = control<QLineEdit>(window, QStringLiteral("txtFind"));
        const QString kind = QStringLiteral("Zazaki_Tirki");
        const Screen ab{{"ab", "abıl"}, {"1. baba", "2. ata"}, "ab", "baba", "Abê mı ame."};

        typeText(find, QStringLiteral("ab"));
        // Going back from two letters to one also goes back to the stricter rule, so "ab" and
        // "abıl" vanish and "a" appears.
        QTest::keyClick(find, Qt::Key_Backspace);
        expectScreen(window, kind, {{"a"}, {"1. o"}, "a", "o", "A vano."});
        QTest::keyClick(find, Qt::Key_Backspace);
        QCOMPARE(find->text(), QString());
        expectScreen(window, kind, {});

        // A paste brings both letters in one change, without the lookup for "a" in between, and
        // must give the same screen as typing them.
        QGuiApplication::clipboard()->setText(QStringLiteral("ab"));
        QTest::keyClick(find, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(find->text(), QStringLiteral("ab"));
        expectScreen(window, kind, ab);

        // Undo takes the whole paste back at once, so the box and the results become empty
        // together.
        QTest::keyClick(find, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(find->text(), QString());
        expectScreen(window, kind, {});
    }

    // The find box's description follows the headword that its text finds, through every edit,
    // so that a screen reader in the find box can learn it; a text that finds nothing is
    // described by the word list's name and count. Before Qt 6.8 the notice says it too, shown
    // anew for each change, and hidden when the find box is emptied.
    void theFindBoxDescribesTheHeadwordFound() {
        QWidget* window = open(QStringLiteral("Zazaki_Tirki"));
        QVERIFY(window);
        auto* find = control<QLineEdit>(window, QStringLiteral("txtFind"));
        const std::pair<const char*, QString> steps[] = {
            {"a", QStringLiteral("Qeseyo weçinaye: a")},
            {"b", QStringLiteral("Qeseyo weçinaye: ab")},
            {"q", QStringLiteral("Qeseyê ke vejiyay: 0")},  // "abq" finds nothing
        };
        QWidget* notice = control<QWidget>(window, QStringLiteral("spokenNotice"));
        QVERIFY(notice);
        QCOMPARE(notice->size(), QSize(0, 0));
        QCOMPARE(notice->focusPolicy(), Qt::NoFocus);
        for (const auto& [typed, description] : steps) {
            typeText(find, QString::fromLatin1(typed));
            QCOMPARE(find->accessibleDescription(), description);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
            QCOMPARE(notice->isVisible(), !description.isEmpty());
            if (notice->isVisible()) QCOMPARE(notice->accessibleName(), description);
#endif
        }
        QTest::keyClick(find, Qt::Key_Backspace);
        QCOMPARE(find->accessibleDescription(), QStringLiteral("Qeseyo weçinaye: ab"));
        find->clear();
        QCOMPARE(find->accessibleDescription(), QString());
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
        QVERIFY(!notice->isVisible());
#endif
    }

    // A click or a move in the word list shows another headword; the find box's description
    // follows it, so that back in the find box a screen reader reads the headword shown.
    void theFindBoxDescribesTheHeadwordShownAfterAMoveInTheWordList() {
        QWidget* window = open(QStringLiteral("Zazaki_Tirki"));
        QVERIFY(window);
        auto* find = control<QLineEdit>(window, QStringLiteral("txtFind"));
        typeText(find, QStringLiteral("ab"));
        auto* words = control<QAbstractItemView>(window, QStringLiteral("listSame"));
        words->setFocus(Qt::TabFocusReason);
        QTest::keyClick(words, Qt::Key_Down);
        QCOMPARE(find->accessibleDescription(), QStringLiteral("Qeseyo weçinaye: abıl"));
        QTest::mouseClick(words->viewport(), Qt::LeftButton, {},
                          words->visualRect(words->model()->index(0, 0)).center());
        QCOMPARE(find->accessibleDescription(), QStringLiteral("Qeseyo weçinaye: ab"));
        // A move in the meaning list keeps the headword, and the description with it.
        auto* meanings = control<QAbstractItemView>(window, QStringLiteral("listMeaning"));
        meanings->setFocus(Qt::TabFocusReason);
        QTest::keyClick(meanings, Qt::Key_Down);
        QCOMPARE(find->accessibleDescription(), QStringLiteral("Qeseyo weçinaye: ab"));
    }

    void arrowKeysWalkThroughTheWordList() {
        const QString kind = QStringLiteral("Zazaki_Tirki");
        QWidget* window = open(kind);
        QVERIFY(window);
        typeText(control<QWidget>(window, QStringLiteral("txtFind")), QStringLiteral("ab"));
        auto* words = control<QAbstractItemView>(window, QStringLiteral("listSame"));
        // Moves the focus off the find box, so the arrow keys reach the list.
        words->setFocus(Qt::TabFocusReason);

        // Selecting the second word works like looking it up: the headword, the meanings, the
        // first meaning and its sample are all replaced.
        QTest::keyClick(words, Qt::Key_Down);
        QCOMPARE(selectedItemOf(words), QStringLiteral("abıl"));
        QCOMPARE(control<QLineEdit>(window, QStringLiteral("txtZazaki"))->text(), QStringLiteral("abıl"));
        QCOMPARE(itemsOf(control<QAbstractItemView>(window, QStringLiteral("listMeaning"))),
                 QStringList{QStringLiteral("1. akıl")});
        QCOMPARE(control<QLineEdit>(window, QStringLiteral("txtAnlam"))->text(), QStringLiteral("akıl"));
        QCOMPARE(control<QLineEdit>(window, QStringLiteral("txtSample"))->text(), QStringLiteral("Abılê ey zaf o."));

        // Going back must restore the first word's results, with both words still in the list.
        QTest::keyClick(words, Qt::Key_Up);
        QCOMPARE(itemsOf(words), (QStringList{"ab", "abıl"}));
        expectScreen(window, kind, {{"ab", "abıl"}, {"1. baba", "2. ata"}, "ab", "baba", "Abê mı ame."});
    }

    // "dewe" and "yüz" are written in two rows each, "Dewe" and the marked "yüz (nia)" are other
    // headwords: each item shows its own row's meanings and sample, the selection moving down to
    // the second item and back up; a sample of blanks alone gives way to the first row's.
    void eachItemOfAHeadwordWrittenTwiceShowsItsOwnRow_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("findText");
        QTest::addColumn<Screen>("first");
        QTest::addColumn<Screen>("second");
        QTest::newRow("dewe") << QString::fromLatin1(zazakiTirki.objectName) << QStringLiteral("dew")
                              << Screen{{"dewe", "dewe", "Dewe"}, {"1. köy"}, "dewe", "köy", "Dewa ma."}
                              << Screen{{"dewe", "dewe", "Dewe"}, {"1. köy"}, "dewe", "köy", "Dewe dêrî ya.", 1};
        QTest::newRow("yüz") << QString::fromLatin1(tirkiZazaki.objectName) << QStringLiteral("yüz")
                             << Screen{{"yüz", "yüz"}, {"1. rı"}, "yüz", "rı", "Rıyê mı."}
                             << Screen{{"yüz", "yüz"}, {"1. se", "2. rı"}, "yüz", "se", "Se kitabî.", 1};
    }
    void eachItemOfAHeadwordWrittenTwiceShowsItsOwnRow() {
        QFETCH(QString, kind);
        QFETCH(QString, findText);
        QFETCH(Screen, first);
        QFETCH(Screen, second);
        directory_->writeDictionary(
            "table zazaki_words\ncolumn wordID long\ncolumn word text 255\nrows\n1\tdewe\n2\tdewe\n3\tDewe\n\\.\n"
            "table Turkish_Meanings\ncolumn wordID long\ncolumn meaning text 255\ncolumn sampleStatement text 255\n"
            "rows\n1\tköy\tDewa ma.\n2\tköy\tDewe dêrî ya.\n3\tköy\tBüyük.\n\\.\n"
            "table turkish_words\ncolumn wordID long\ncolumn word text 255\nrows\n1\tyüz\n2\tyüz (nia)\n3\tyüz\n\\.\n"
            "table zazaki_Meanings\ncolumn wordID long\ncolumn meaning text 255\ncolumn sampleStatement text 255\n"
            "rows\n1\trı\tRıyê mı.\n2\tse\tX.\n3\tse\tSe kitabî.\n3\trı\t  \n\\.\n");
        QWidget* window = open(kind);
        QVERIFY(window);
        typeText(control<QWidget>(window, QStringLiteral("txtFind")), findText);
        expectScreen(window, kind, first);
        auto* words = control<QAbstractItemView>(window, QStringLiteral("listSame"));
        words->setFocus(Qt::TabFocusReason);
        QTest::keyClick(words, Qt::Key_Down);
        expectScreen(window, kind, second);
        auto* meanings = control<QAbstractItemView>(window, QStringLiteral("listMeaning"));
        if (second.meanings.size() > 1) {
            meanings->setFocus(Qt::TabFocusReason);
            QTest::keyClick(meanings, Qt::Key_Down);
            QCOMPARE(control<QLineEdit>(window, QStringLiteral("txtSample"))->text(), QStringLiteral("Rıyê mı."));
            words->setFocus(Qt::TabFocusReason);
        }
        QTest::keyClick(words, Qt::Key_Up);
        expectScreen(window, kind, first);
    }

    void arrowKeysWalkThroughTheMeaningList() {
        QWidget* window = open(QStringLiteral("Zazaki_Tirki"));
        QVERIFY(window);
        typeText(control<QWidget>(window, QStringLiteral("txtFind")), QStringLiteral("ab"));
        auto* meanings = control<QAbstractItemView>(window, QStringLiteral("listMeaning"));
        meanings->setFocus(Qt::TabFocusReason);

        // Moving among the meanings changes the meaning and the sample, and leaves the headword as
        // it was.
        QTest::keyClick(meanings, Qt::Key_Down);
        QCOMPARE(selectedItemOf(meanings), QStringLiteral("2. ata"));
        QCOMPARE(control<QLineEdit>(window, QStringLiteral("txtAnlam"))->text(), QStringLiteral("ata"));
        QCOMPARE(control<QLineEdit>(window, QStringLiteral("txtSample"))->text(), QStringLiteral("Ata ma kokım o."));
        QCOMPARE(control<QLineEdit>(window, QStringLiteral("txtZazaki"))->text(), QStringLiteral("ab"));

        QTest::keyClick(meanings, Qt::Key_Up);
        QCOMPARE(control<QLineEdit>(window, QStringLiteral("txtAnlam"))->text(), QStringLiteral("baba"));
        QCOMPARE(control<QLineEdit>(window, QStringLiteral("txtSample"))->text(), QStringLiteral("Abê mı ame."));
    }

    void clickingAnItemShowsIt() {
        QWidget* window = open(QStringLiteral("Tirki_Zazaki"));
        QVERIFY(window);
        typeText(control<QWidget>(window, QStringLiteral("txtFind")), QStringLiteral("ağ"));
        auto* words = control<QAbstractItemView>(window, QStringLiteral("listSame"));
        // Item views take mouse events on their viewport, and visualRect gives its rectangle in
        // the viewport's coordinates, so the click must go there and not to the list itself.
        QTest::mouseClick(words->viewport(), Qt::LeftButton, {},
                          words->visualRect(words->model()->index(1, 0)).center());
        // The final 1 is the selected row: both words stay listed, and the results belong to the
        // second of them.
        expectScreen(window, QStringLiteral("Tirki_Zazaki"),
                     {{QStringLiteral("ağaç"), QStringLiteral("ağaçlık")},
                      {"1. daristan"},
                      QStringLiteral("ağaçlık"),
                      "daristan",
                      QStringLiteral("Daristan gırd o."),
                      1});
    }

    void clickingAMeaningShowsItsSample() {
        QWidget* window = open(QStringLiteral("Zazaki_Tirki"));
        QVERIFY(window);
        typeText(control<QWidget>(window, QStringLiteral("txtFind")), QStringLiteral("ab"));
        auto* meanings = control<QAbstractItemView>(window, QStringLiteral("listMeaning"));
        QTest::mouseClick(meanings->viewport(), Qt::LeftButton, {},
                          meanings->visualRect(meanings->model()->index(1, 0)).center());
        // The sample must follow the meaning that was clicked, not the first one of the word.
        QCOMPARE(selectedItemOf(meanings), QStringLiteral("2. ata"));
        QCOMPARE(control<QLineEdit>(window, QStringLiteral("txtAnlam"))->text(), QStringLiteral("ata"));
        QCOMPARE(control<QLineEdit>(window, QStringLiteral("txtSample"))->text(), QStringLiteral("Ata ma kokım o."));
    }

    void tabMovesTheFocusInTheDesignedOrder_data() { addKindRows(); }
    void tabMovesTheFocusInTheDesignedOrder() {
        QFETCH(QString, kind);
        QWidget* window = open(kind);
        QVERIFY(window);
        // The find box is named at both ends, so the last step shows that Tab wraps from the
        // button back to it.
        const QStringList order{"txtFind",  "listSame",  "listMeaning", headwordBoxOf(kind),
                                "txtAnlam", "txtSample", "cmdBul",      "txtFind"};
        QCOMPARE(QApplication::focusWidget()->objectName(), order.front());
        for (qsizetype step = 1; step < order.size(); ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), order[step]);
        }
        // The caption does not take part in the focus chain.
        QCOMPARE(control<QWidget>(window, QStringLiteral("Label1"))->focusPolicy(), Qt::NoFocus);
    }

    // The selected row of the list with the focus is drawn in the palette's highlight, that of
    // the other list in its inactive highlight, so that the eye sees which list the keys move in.
    void theFocusedListsSelectionShowsApartFromTheOthers() {
        QWidget* window = open(QStringLiteral("Zazaki_Tirki"));
        QVERIFY(window);
        typeText(control<QWidget>(window, QStringLiteral("txtFind")), QStringLiteral("ab"));
        auto* words = control<QAbstractItemView>(window, QStringLiteral("listSame"));
        auto* meanings = control<QAbstractItemView>(window, QStringLiteral("listMeaning"));
        const auto selectedColour = [](QAbstractItemView* list) {
            const QRect row = list->visualRect(list->model()->index(0, 0));
            return list->viewport()->grab().toImage().pixelColor(row.right() - 5, row.center().y());
        };
        const QPalette palette = words->palette();
        QVERIFY(palette.color(QPalette::Active, QPalette::Highlight) !=
                palette.color(QPalette::Inactive, QPalette::Highlight));
        // The style shades a selection a little.
        const auto near = [](QColor drawn, QColor colour) {
            return std::abs(drawn.red() - colour.red()) + std::abs(drawn.green() - colour.green()) +
                       std::abs(drawn.blue() - colour.blue()) <=
                   6;
        };
        for (const auto& [focused, other] : {std::pair{words, meanings}, std::pair{meanings, words}}) {
            focused->setFocus(Qt::TabFocusReason);
            QVERIFY(near(selectedColour(focused), palette.color(QPalette::Active, QPalette::Highlight)));
            QVERIFY(near(selectedColour(other), palette.color(QPalette::Inactive, QPalette::Highlight)));
        }
    }

    // Giving the focus to a list runs no lookup; the lists keep what the find box gave them.
    void focusingAListChangesNothing() {
        const QString kind = QStringLiteral("Zazaki_Tirki");
        QWidget* window = open(kind);
        QVERIFY(window);
        typeText(control<QWidget>(window, QStringLiteral("txtFind")), QStringLiteral("ab"));
        auto* meanings = control<QAbstractItemView>(window, QStringLiteral("listMeaning"));
        // Both lists receive the focus in turn, each with a selection already made; neither may
        // change what is shown.
        meanings->setFocus(Qt::TabFocusReason);
        control<QWidget>(window, QStringLiteral("listSame"))->setFocus(Qt::TabFocusReason);
        expectScreen(window, kind, {{"ab", "abıl"}, {"1. baba", "2. ata"}, "ab", "baba", "Abê mı ame."});
    }

    void resultBoxesAreReadOnlyButSelectableAndCopyable_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("headword box") << "txtZazaki"
                                      << "ab";
        QTest::newRow("meaning box") << "txtAnlam"
                                     << "baba";
        QTest::newRow("sample box") << "txtSample" << QStringLiteral("Abê mı ame.");
    }
    void resultBoxesAreReadOnlyButSelectableAndCopyable() {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QWidget* window = open(QStringLiteral("Zazaki_Tirki"));
        QVERIFY(window);
        typeText(control<QWidget>(window, QStringLiteral("txtFind")), QStringLiteral("ab"));
        auto* box = control<QLineEdit>(window, name);
        QVERIFY(box->isReadOnly());
        // The grey background marks the boxes as read-only, and the black text keeps them legible.
        QCOMPARE(box->palette().color(QPalette::Base), QColor(192, 192, 192));
        QCOMPARE(box->palette().color(QPalette::Text), QColor(Qt::black));

        box->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), box);
        // Tries typing, deleting and pasting, three ways that would change an ordinary line edit;
        // the text must survive all of them.
        typeCharacter(box, QLatin1Char('x'));
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text(), shown);

        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(box->selectedText(), shown);
        // Emptied first, so that the text found afterwards can only come from this copy.
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), shown);
    }

    // Enter and Esc do nothing at the level of the window; Enter and Space press the focused
    // cmdBul, which closes the window.
    void keysAtTheWindowAndOnCmdBul_data() {
        QTest::addColumn<QString>("focused");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("closes");
        // For these controls the keys must leave the window open with its results unchanged. Space
        // is tried on the button alone, as in a line edit it would be text.
        for (const char* name : {"txtFind", "listSame", "listMeaning", "txtZazaki"}) {
            QTest::addRow("Return, %s", name) << name << int(Qt::Key_Return) << false;
            QTest::addRow("Enter, %s", name) << name << int(Qt::Key_Enter) << false;
            QTest::addRow("Esc, %s", name) << name << int(Qt::Key_Escape) << false;
        }
        QTest::newRow("Esc, cmdBul") << "cmdBul" << int(Qt::Key_Escape) << false;
        QTest::newRow("Return, cmdBul") << "cmdBul" << int(Qt::Key_Return) << true;
        QTest::newRow("Enter, cmdBul") << "cmdBul" << int(Qt::Key_Enter) << true;
        QTest::newRow("Space, cmdBul") << "cmdBul" << int(Qt::Key_Space) << true;
    }
    void keysAtTheWindowAndOnCmdBul() {
        QFETCH(QString, focused);
        QFETCH(int, key);
        QFETCH(bool, closes);
        QWidget* window = open(QStringLiteral("Zazaki_Tirki"));
        QVERIFY(window);
        typeText(control<QWidget>(window, QStringLiteral("txtFind")), QStringLiteral("ab"));
        // Turns null as soon as the window is deleted, which makes it possible to ask about the
        // window after the key without touching freed memory.
        QPointer<QWidget> watched = window;
        QWidget* widget = control<QWidget>(window, focused);
        widget->setFocus(Qt::TabFocusReason);
        QTest::keyClick(widget, Qt::Key(key));
        // Closing leaves the deletion to the event loop. Running it here makes both outcomes
        // certain: a window that is to close is gone, and one that is to stay had its chance to
        // vanish.
        runDeferredDeletes();
        if (closes) {
            QVERIFY(!watched);
            // The slot must forget the window too, or the next show would work with a deleted one.
            QCOMPARE(zazakiTirki_->window(), nullptr);
            return;
        }
        QVERIFY(watched);
        QVERIFY(watched->isVisible());
        expectScreen(window, QStringLiteral("Zazaki_Tirki"),
                     {{"ab", "abıl"}, {"1. baba", "2. ata"}, "ab", "baba", "Abê mı ame."});
    }

    void closingUnloadsTheWindow_data() {
        QTest::addColumn<bool>("byButton");
        QTest::newRow("cmdBul") << true;
        QTest::newRow("close box") << false;
    }
    void closingUnloadsTheWindow() {
        QFETCH(bool, byButton);
        QPointer<QWidget> window = open(QStringLiteral("Zazaki_Tirki"));
        QVERIFY(window);
        if (byButton)
            QTest::mouseClick(control<QWidget>(window, QStringLiteral("cmdBul")), Qt::LeftButton);
        else
            window->close();
        // Both ways of closing are followed by the same deferred deletion, and the checks below
        // would come too early without it.
        runDeferredDeletes();
        QVERIFY(!window);
        QCOMPARE(zazakiTirki_->window(), nullptr);
        // Looks among all top-level windows, so a window that the slot has lost but nobody deleted
        // would be found.
        QCOMPARE(topLevelWindowCount(QStringLiteral("Zazaki_Tirki")), 0);
    }

    // The second load opens a new store: it reads the file as it is now.
    void reopeningGivesAnEmptyWindowOverANewStore() {
        const QString kind = QStringLiteral("Zazaki_Tirki");
        QPointer<QWidget> first = open(kind);
        QVERIFY(first);
        typeText(control<QWidget>(first, QStringLiteral("txtFind")), QStringLiteral("ab"));
        // The first window is closed before the file is written again, so the new contents can
        // only reach the second window by a new load.
        closeAndDelete(first);
        QVERIFY(!first);

        std::string changed(sampleDictionary);
        // "2", the tab and "baba" are 6 characters; they give way to the longer "2", tab and
        // "peder". The sample dictionary must contain this entry, otherwise find() returns npos
        // and replace() throws.
        changed.replace(changed.find("2\tbaba"), 6, "2\tpeder");
        directory_->writeDictionary(changed);

        QWidget* second = open(kind);
        QVERIFY(second);
        QCOMPARE(control<QLineEdit>(second, QStringLiteral("txtFind"))->text(), QString());
        // The text typed into the first window must not carry over to the second.
        expectScreen(second, kind, {});
        typeText(control<QWidget>(second, QStringLiteral("txtFind")), QStringLiteral("ab"));
        // The word list and the second meaning are as before, and just the first meaning shows the
        // changed entry.
        expectScreen(second, kind, {{"ab", "abıl"}, {"1. peder", "2. ata"}, "ab", "peder", "Abê mı ame."});
    }

    void aSecondShowOnlyBringsTheWindowToTheFront() {
        const QString kind = QStringLiteral("Zazaki_Tirki");
        QWidget* window = open(kind);
        QVERIFY(window);
        typeText(control<QWidget>(window, QStringLiteral("txtFind")), QStringLiteral("ab"));
        auto* meanings = control<QAbstractItemView>(window, QStringLiteral("listMeaning"));
        meanings->setFocus(Qt::TabFocusReason);
        // Moves to the second meaning, a state that a new window or another lookup would lose.
        QTest::keyClick(meanings, Qt::Key_Down);

        QWidget* other = open(QStringLiteral("Tirki_Zazaki"));
        QVERIFY(other);
        QCOMPARE(QApplication::activeWindow(), other);

        // The same pointer proves that show() reused the window; the checks after it prove that
        // its text and selection were left alone.
        QCOMPARE(open(kind), window);
        QCOMPARE(QApplication::activeWindow(), window);
        QCOMPARE(topLevelWindowCount(kind), 1);
        QCOMPARE(control<QLineEdit>(window, QStringLiteral("txtFind"))->text(), QStringLiteral("ab"));
        QCOMPARE(selectedItemOf(meanings), QStringLiteral("2. ata"));
        QCOMPARE(control<QLineEdit>(window, QStringLiteral("txtSample"))->text(), QStringLiteral("Ata ma kokım o."));
    }

    void bothWindowsWorkSideBySideAndApart() {
        QWidget* zazaki = open(QStringLiteral("Zazaki_Tirki"));
        QWidget* turkish = open(QStringLiteral("Tirki_Zazaki"));
        QVERIFY(zazaki && turkish);
        QVERIFY(zazaki->isVisible() && turkish->isVisible());

        typeText(control<QWidget>(zazaki, QStringLiteral("txtFind")), QStringLiteral("ab"));
        // The other window must not react to what is typed here, as each has its own find box and
        // results.
        expectScreen(turkish, QStringLiteral("Tirki_Zazaki"), {});

        typeText(control<QWidget>(turkish, QStringLiteral("txtFind")), QStringLiteral("be"));
        expectScreen(turkish, QStringLiteral("Tirki_Zazaki"), {{"ben"}, {"1. ez"}, "ben", "ez", "Ez ita ra."});
        expectScreen(zazaki, QStringLiteral("Zazaki_Tirki"),
                     {{"ab", "abıl"}, {"1. baba", "2. ata"}, "ab", "baba", "Abê mı ame."});

        closeAndDelete(turkish);
        // Continues the "ab" typed earlier to "abı", which leaves "abıl" as the match. The
        // remaining window must still look words up after the other has closed.
        typeText(control<QWidget>(zazaki, QStringLiteral("txtFind")), QStringLiteral("ı"));
        QCOMPARE(control<QLineEdit>(zazaki, QStringLiteral("txtZazaki"))->text(), QStringLiteral("abıl"));
    }

    // A load that fails is reported with the store's number and description, which names the
    // file (FILE below) with its folder; the window never appears, and the program ends with a
    // non-zero status.
    void aFailedLoadIsReportedAndEndsTheProgram_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("no database file") << QByteArray() << QStringLiteral("Error 3024: Could not find file 'FILE'.");
        QTest::newRow("not a database") << QByteArray(4096, 'Z')
                                        << QStringLiteral("Error 3343: Unrecognized database format 'FILE'.");
        QTest::newRow("a password the deployment does not give")
            << QByteArray("password Zazaki2024\n") << QStringLiteral("Error 3031: Not a valid password.");
    }
    void aFailedLoadIsReportedAndEndsTheProgram() {
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        directory_.reset();
        directory_ = std::make_unique<WorkingDirectory>();
        if (file.startsWith("password"))
            directory_->writeDictionary(file.toStdString() + std::string(sampleDictionary));
        else if (!file.isEmpty())
            directory_->writeRawFile(file);

        bool windowAppeared = false;
        const EventLoopRun run = runEventLoop([this, &windowAppeared] {
            velorin::runGuarded([this] { zazakiTirki_->show(); });
            windowAppeared = topLevelWindow(QStringLiteral("Zazaki_Tirki")) != nullptr;
        });
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.messages, QStringList{message.replace(QStringLiteral("FILE"), directory_->databaseFile())});
        QCOMPARE(run.messageTitles, QStringList{QStringLiteral("Velorin")});
        QVERIFY(!windowAppeared);
        QCOMPARE(zazakiTirki_->window(), nullptr);
        QCOMPARE(lifetime_->loadedWindows(), 0);
    }
};

VELORIN_WINDOW_TEST_MAIN(DictionaryWindowTest)
#include "DictionaryWindowTest.moc"
