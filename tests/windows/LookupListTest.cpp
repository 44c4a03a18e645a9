/*
 * Drives a LookupList in a shown, active window with synthetic mouse and keyboard input and checks
 * how often its selection handling runs and what stays selected. init() builds a fresh window
 * around an empty list whose handling counts its runs and records the text selected at that
 * moment; cleanup() destroys it. The two table tests carry a prepare and an act step as data, so
 * that their bodies can zero the counter in between and judge the act alone. The error tests put a
 * second list, with a throwing handling, into the same window.
 */
#include "tests/windows/WindowTesting.h"

#include "store/StoreError.h"
#include "windows/LookupList.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using namespace velorin;

namespace {

using ListAction = std::function<void(LookupList&)>;

// Numbering restarts at 0 on each call: a second call with 2 on a list of three adds another "item
// 0" and "item 1". Without the publishing step the items would not be in the model, and clickRow()
// would find no row to hit.
void appendItems(LookupList& list, int count) {
    for (int item = 0; item < count; ++item) list.append("item " + std::to_string(item));
    list.publishAppended();
}

// The point is in viewport coordinates, so clicks must be sent to list.viewport(), not to the
// list. The row has to be published already, since an index outside the model has no rectangle.
QPoint rowCentre(const LookupList& list, int row) { return list.visualRect(list.model()->index(row, 0)).center(); }

void clickRow(LookupList& list, int row, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers, rowCentre(list, row));
}

// A point of the list's blank area, below its last item.
QPoint belowTheItems(const LookupList& list) { return {5, list.viewport()->height() - 2}; }

}  // namespace

// Lets QVariant carry the function, which addColumn and QFETCH need. The macro specialises a
// template of Qt's, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(ListAction)

// The selection handling of a list runs exactly once for every selection, by the user or the
// program, and never for clearing, appending or focusing.
class LookupListTest : public QObject {
    Q_OBJECT

private:
    // Owns the widgets below as their Qt parent; their raw pointers are valid only until it is
    // reset.
    std::unique_ptr<QWidget> window_;
    LookupList* list_ = nullptr;
    QLineEdit* before_ = nullptr;
    int handlings_ = 0;
    // Read inside the handling, so it shows that the new selection is already in place when the
    // handling runs. Stays empty when no handling ran.
    std::string selectedDuringHandling_;

private slots:
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // the items or selection of another.
    void init() {
        handlings_ = 0;
        window_ = std::make_unique<QWidget>();
        // Created before the list because Qt's default tab order follows creation: Tab from here
        // leads to the list.
        before_ = new QLineEdit(window_.get());
        // The handling reads list_ when it runs, not when it is created, so it must not run before
        // this assignment is complete.
        list_ = new LookupList(
            [this] {
                ++handlings_;
                selectedDuringHandling_ = list_->selectedText();
            },
            window_.get());
        auto* layout = new QVBoxLayout(window_.get());
        layout->addWidget(before_);
        layout->addWidget(list_);
        window_->resize(200, 300);
        window_->show();
        // Key presses and focus changes depend on an active window; without one, focusWidget()
        // could be null in the Tab row.
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        before_->setFocus();
    }

    void cleanup() { window_.reset(); }

    // The column "selected" is the text recorded by the last handling, not the list's current
    // selection. It is therefore empty in every row that expects 0 handlings, even where an item
    // is still selected.
    void runsTheHandlingOncePerSelection_data() {
        QTest::addColumn<ListAction>("prepare");
        QTest::addColumn<ListAction>("act");
        QTest::addColumn<int>("handlings");
        QTest::addColumn<QString>("selected");

        const ListAction threeItems = [](LookupList& list) { appendItems(list, 3); };
        const ListAction threeItemsFirstSelected = [](LookupList& list) {
            appendItems(list, 3);
            list.selectFirst();
        };
        const ListAction nothing = [](LookupList&) {};

        QTest::newRow("the program selects the first item")
            << threeItems << ListAction([](LookupList& list) { list.selectFirst(); }) << 1 << "item 0";
        // The first selection happens in the prepare step and is not counted. Qt signals no
        // selection change when the same item is selected again, so the expected 1 cannot come
        // from that signal alone.
        QTest::newRow("the program selects the first item again")
            << threeItemsFirstSelected << ListAction([](LookupList& list) { list.selectFirst(); }) << 1 << "item 0";
        // Nothing is published here, so selectFirst() has to bring the pending item into the list
        // itself.
        QTest::newRow("the program selects unpublished items") << nothing << ListAction([](LookupList& list) {
            list.append("only");
            list.selectFirst();
        }) << 1 << "only";
        QTest::newRow("a click on an item")
            << threeItems << ListAction([](LookupList& list) { clickRow(list, 2); }) << 1 << "item 2";
        QTest::newRow("a click on another item")
            << threeItemsFirstSelected << ListAction([](LookupList& list) { clickRow(list, 1); }) << 1 << "item 1";
        QTest::newRow("the down arrow") << threeItemsFirstSelected << ListAction([](LookupList& list) {
            list.setFocus(Qt::TabFocusReason);
            QTest::keyClick(&list, Qt::Key_Down);
        }) << 1 << "item 1";
        // Moves from row 0 to 1 and then to 2: two handlings, the last of which records "item 2".
        QTest::newRow("the down arrow twice") << threeItemsFirstSelected << ListAction([](LookupList& list) {
            list.setFocus(Qt::TabFocusReason);
            QTest::keyClick(&list, Qt::Key_Down);
            QTest::keyClick(&list, Qt::Key_Down);
        }) << 2 << "item 2";
        QTest::newRow("the up arrow on the first item") << threeItemsFirstSelected << ListAction([](LookupList& list) {
            list.setFocus(Qt::TabFocusReason);
            QTest::keyClick(&list, Qt::Key_Up);
        }) << 0 << "";
        QTest::newRow("clearing a list with a selection")
            << threeItemsFirstSelected << ListAction([](LookupList& list) { list.clear(); }) << 0 << "";
        QTest::newRow("appending to a list with a selection")
            << threeItemsFirstSelected << ListAction([](LookupList& list) { appendItems(list, 2); }) << 0 << "";
        QTest::newRow("appending to an empty list")
            << nothing << ListAction([](LookupList& list) { appendItems(list, 2); }) << 0 << "";
        QTest::newRow("the Tab key into a list with nothing selected")
            << threeItems << ListAction([](LookupList& list) {
                   // The key goes to the line edit that init() focused. A failing QCOMPARE below
                   // leaves only this lambda; the test body still continues, with the failure
                   // recorded.
                   QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                   QCOMPARE(QApplication::focusWidget(), &list);
               })
            << 0 << "";
        QTest::newRow("focus by the program into a list with nothing selected")
            << threeItems << ListAction([](LookupList& list) { list.setFocus(Qt::OtherFocusReason); }) << 0 << "";
        QTest::newRow("a Ctrl+click on another item")
            << threeItemsFirstSelected << ListAction([](LookupList& list) { clickRow(list, 2, Qt::ControlModifier); })
            << 1 << "item 2";
        QTest::newRow("a click on an empty list") << nothing << ListAction([](LookupList& list) {
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, belowTheItems(list));
        }) << 0 << "";
    }
    void runsTheHandlingOncePerSelection() {
        QFETCH(ListAction, prepare);
        QFETCH(ListAction, act);
        QFETCH(int, handlings);
        QFETCH(QString, selected);
        prepare(*list_);
        // The prepare step may have run the handling itself, as selectFirst() does. Without both
        // resets its run would be counted and its "item 0" would fail the rows that expect an
        // empty text.
        handlings_ = 0;
        selectedDuringHandling_.clear();
        act(*list_);
        QCOMPARE(handlings_, handlings);
        QCOMPARE(QString::fromStdString(selectedDuringHandling_), selected);
    }

    // A single-selection list box that holds items cannot be emptied by the user: whatever the
    // user does with the mouse or the keyboard leaves an item selected.
    void theUserCannotEmptyTheSelection_data() {
        QTest::addColumn<ListAction>("prepare");
        QTest::addColumn<ListAction>("act");
        QTest::addColumn<QString>("selected");

        const ListAction firstByProgram = [](LookupList& list) {
            appendItems(list, 3);
            list.selectFirst();
        };
        // Ends on row 2 rather than the first, so a list that merely fell back to its first item
        // would fail these rows.
        const ListAction thirdByUser = [](LookupList& list) {
            appendItems(list, 3);
            list.selectFirst();
            clickRow(list, 2);
        };
        const auto clickBelow = [](Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
            // Captures by value because the action runs long after clickBelow has returned.
            return ListAction(
                [=](LookupList& list) { QTest::mouseClick(list.viewport(), button, modifiers, belowTheItems(list)); });
        };

        QTest::newRow("a click below the items") << firstByProgram << clickBelow(Qt::LeftButton, {}) << "item 0";
        QTest::newRow("a click below the items after the user's choice")
            << thirdByUser << clickBelow(Qt::LeftButton, {}) << "item 2";
        QTest::newRow("a Ctrl+click below the items")
            << firstByProgram << clickBelow(Qt::LeftButton, Qt::ControlModifier) << "item 0";
        QTest::newRow("a right click below the items") << firstByProgram << clickBelow(Qt::RightButton, {}) << "item 0";
        // Qt's single-selection mode by itself lets Ctrl+click deselect the selected item; this
        // row requires the list to prevent that.
        QTest::newRow("a Ctrl+click on the selected item")
            << firstByProgram << ListAction([](LookupList& list) { clickRow(list, 0, Qt::ControlModifier); })
            << "item 0";
        QTest::newRow("a Ctrl+click on the item the user chose")
            << thirdByUser << ListAction([](LookupList& list) { clickRow(list, 2, Qt::ControlModifier); }) << "item 2";
        QTest::newRow("Ctrl+Space on the selected item") << firstByProgram << ListAction([](LookupList& list) {
            list.setFocus(Qt::TabFocusReason);
            QTest::keyClick(&list, Qt::Key_Space, Qt::ControlModifier);
        }) << "item 0";
        QTest::newRow("a drag from the selected item to below the items")
            << firstByProgram << ListAction([](LookupList& list) {
                   // Press, move and release are sent separately to form a drag that starts on the
                   // selected row and ends where there is no item.
                   QTest::mousePress(list.viewport(), Qt::LeftButton, {}, rowCentre(list, 0));
                   QTest::mouseMove(list.viewport(), belowTheItems(list));
                   QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, belowTheItems(list));
               })
            << "item 0";
    }
    void theUserCannotEmptyTheSelection() {
        QFETCH(ListAction, prepare);
        QFETCH(ListAction, act);
        QFETCH(QString, selected);
        prepare(*list_);
        handlings_ = 0;
        act(*list_);
        QCOMPARE(QString::fromStdString(list_->selectedText()), selected);
        // The text alone would not reveal a second selected index.
        QCOMPARE(list_->selectionModel()->selectedIndexes().size(), 1);
        QCOMPARE(handlings_, 0);  // the selection stayed: nothing to handle
    }

    void clearingLeavesNothingSelected() {
        appendItems(*list_, 3);
        list_->selectFirst();
        QCOMPARE(list_->selectedText(), std::string("item 0"));
        list_->clear();
        QCOMPARE(list_->model()->rowCount(), 0);
        QCOMPARE(list_->selectedText(), std::string());
    }

    void keepsItemsInTheOrderAppended() {
        // The texts are unsorted and include an empty one, one with outer spaces and non-ASCII
        // letters, so sorting, skipping, trimming or a wrong encoding would each show.
        for (const char* text : {"zer", "ağaç", "", "  a  ", "Ç"}) list_->append(text);
        QCOMPARE(list_->model()->rowCount(), 0);  // shown in one batch
        list_->publishAppended();
        QStringList shown;
        for (int row = 0; row < list_->model()->rowCount(); ++row)
            shown.append(list_->model()->index(row, 0).data().toString());
        QCOMPARE(shown, (QStringList{"zer", QStringLiteral("ağaç"), "", "  a  ", QStringLiteral("Ç")}));
        clickRow(*list_, 1);
        QCOMPARE(list_->selectedText(), std::string("ağaç"));
        QCOMPARE(list_->selectionMode(), QAbstractItemView::SingleSelection);
    }

    // An error of the handling that the program started reaches the program's caller, which
    // owns the error boundary.
    void anErrorOfAProgramSelectionReachesTheCaller() {
        // A local object with a parent: it is destroyed at the end of this function, before
        // cleanup() deletes the window, and so is not deleted twice.
        LookupList failing([] { throw StoreError(3078, "missing table"); }, window_.get());
        failing.append("a");
        QVERIFY_THROWS_EXCEPTION(StoreError, failing.selectFirst());
        // The selection is made before the handling runs and is not undone when the handling
        // throws.
        QCOMPARE(failing.selectedText(), std::string("a"));
    }

    // A selection by the user is an event of its own: its error is reported at the list, with
    // the error's number and description, and the program ends.
    void anErrorOfAUserSelectionIsReportedAndEndsTheProgram() {
        // Allocated with new because the window owns it and deletes it in cleanup().
        auto* failing = new LookupList([] { throw StoreError(3343, "Unrecognized database format 'Zozizaro.mdb'."); },
                                       window_.get());
        // This list is not in the layout, so it needs a size of its own for its rows to be
        // clickable, and an explicit show() because its parent is already visible.
        failing->setGeometry(0, 0, 100, 100);
        failing->show();
        failing->append("a");
        failing->append("b");
        failing->publishAppended();
        // Becomes true only if the click comes back normally, which shows that the exception did
        // not travel out through Qt's event delivery.
        bool returned = false;
        const testing::EventLoopRun run = testing::runEventLoop([&] {
            clickRow(*failing, 1);
            returned = true;
        });
        QVERIFY(returned);
        QCOMPARE(run.exitCode, 1);
        // Comparing the whole list also requires that the error is reported exactly once.
        QCOMPARE(run.messages, QStringList{QStringLiteral("Error 3343: Unrecognized database format 'Zozizaro.mdb'.")});
    }
};

VELORIN_WINDOW_TEST_MAIN(LookupListTest)
#include "LookupListTest.moc"
