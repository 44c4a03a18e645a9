#include "windows/OneRowHighListView.h"

#include <QAbstractListModel>
#include <QAccessible>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <memory>

using namespace velorin;

namespace {

// Rows "item 0" … "item N-1", made when asked for, so that a list of a million costs nothing.
class NumberedItems : public QAbstractListModel {
public:
    explicit NumberedItems(int rows) : rows_(rows) {}
    // A valid parent is an item of the flat list and has no children, so only the root index
    // reports rows.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : rows_; }
    // Every role but the display role gets an invalid QVariant, which leaves font, colours and
    // alignment at the defaults in both lists.
    QVariant data(const QModelIndex& index, int role) const override {
        return role == Qt::DisplayRole ? QVariant(QStringLiteral("item %1").arg(index.row())) : QVariant();
    }

private:
    int rows_;
};

}  // namespace

// The view places, draws and moves through its items from their row numbers alone, and does so
// as Qt's own list view does for items of one height.
class OneRowHighListViewTest : public QObject {
    Q_OBJECT

private:
    // Owns both lists and the line edit as their Qt parent; the raw pointers below dangle once
    // cleanup has reset it, until showBoth sets them again.
    std::unique_ptr<QWidget> window_;
    OneRowHighListView* view_ = nullptr;
    QListView* reference_ = nullptr;  // Qt's list, laid out item by item
    QLineEdit* elsewhere_ = nullptr;  // holds the focus when neither list does
    // Shared by both lists, which do not own it.
    std::unique_ptr<NumberedItems> model_;

    void showBoth(int rows) {
        model_ = std::make_unique<NumberedItems>(rows);
        window_ = std::make_unique<QWidget>();
        view_ = new OneRowHighListView(window_.get());
        reference_ = new QListView(window_.get());
        // Lets the reference take one item's size for all of them, without which laying out a
        // million rows would mean measuring each one.
        reference_->setUniformItemSizes(true);
        // A horizontal bar would take height from the reference's viewport and so change its
        // vertical range and its picture.
        reference_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        elsewhere_ = new QLineEdit(window_.get());
        auto* layout = new QHBoxLayout(window_.get());
        layout->addWidget(elsewhere_);
        for (QListView* list : {static_cast<QListView*>(view_), reference_}) {
            list->setModel(model_.get());
            // Equal sizes are what make the pictures, rectangles and scroll bar ranges of the two
            // lists comparable.
            list->setFixedSize(160, 120);
            layout->addWidget(list);
        }
        window_->show();
        // A widget has the focus only while its window is active, so this wait has to come before
        // setFocus.
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        elsewhere_->setFocus();
        QTRY_VERIFY(elsewhere_->hasFocus());
    }

private slots:
    void cleanup() {
        // The window goes first, and both lists with it, so that no view outlives the model it
        // shows.
        window_.reset();
        model_.reset();
    }

    // A row with a scroll hint must also name a current item, since that item is the one scrolled
    // to. The value -1 can stand for no scrolling because Qt's scroll hints start at 0.
    void drawsItsItemsAsQtsListDoes_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("current");  // -1: none
        QTest::addColumn<bool>("focused");
        QTest::addColumn<int>("scrollHint");  // -1: no scrolling

        QTest::newRow("an empty list") << 0 << -1 << false << -1;
        QTest::newRow("three items, none chosen") << 3 << -1 << false << -1;
        QTest::newRow("three items, the second chosen, with the focus") << 3 << 1 << true << -1;
        QTest::newRow("a long list scrolled to an item") << 100 << 50 << false << int(QAbstractItemView::EnsureVisible);
        QTest::newRow("a long list scrolled to its end") << 100 << 99 << true << int(QAbstractItemView::EnsureVisible);
        QTest::newRow("an item put at the top") << 100 << 40 << false << int(QAbstractItemView::PositionAtTop);
        QTest::newRow("an item put at the centre") << 100 << 40 << false << int(QAbstractItemView::PositionAtCenter);
        QTest::newRow("an item put at the bottom") << 100 << 40 << false << int(QAbstractItemView::PositionAtBottom);
    }

    void drawsItsItemsAsQtsListDoes() {
        QFETCH(int, rows);
        QFETCH(int, current);
        QFETCH(bool, focused);
        QFETCH(int, scrollHint);
        showBoth(rows);

        for (QListView* list : {static_cast<QListView*>(view_), reference_}) {
            if (current >= 0)
                list->selectionModel()->setCurrentIndex(model_->index(current), QItemSelectionModel::ClearAndSelect);
            if (scrollHint >= 0) list->scrollTo(model_->index(current), QAbstractItemView::ScrollHint(scrollHint));
        }
        QCOMPARE(view_->verticalScrollBar()->maximum(), reference_->verticalScrollBar()->maximum());
        QCOMPARE(view_->verticalScrollBar()->value(), reference_->verticalScrollBar()->value());
        QCOMPARE(view_->verticalScrollBar()->isVisible(), reference_->verticalScrollBar()->isVisible());

        // Without the focus the view draws its selection in the palette's inactive colours.
        if (!focused) {
            QPalette inactive = view_->palette();
            for (const auto role : {QPalette::Highlight, QPalette::HighlightedText})
                inactive.setColor(QPalette::Active, role, inactive.color(QPalette::Inactive, role));
            reference_->setPalette(inactive);
        }
        const auto picture = [&](QListView* list) {
            (focused ? static_cast<QWidget*>(list) : elsewhere_)->setFocus();
            QApplication::processEvents();
            return std::pair(list->hasFocus() == focused, list->grab().toImage());
        };
        const auto [viewFocused, drawn] = picture(view_);
        const auto [referenceFocused, expected] = picture(reference_);
        QVERIFY(viewFocused && referenceFocused);
        if (drawn != expected) {
            drawn.save(QStringLiteral("OneRowHighListView-drawn.png"));
            expected.save(QStringLiteral("OneRowHighListView-expected.png"));
        }
        QCOMPARE(drawn, expected);
    }

    void findsTheItemAtAPointOfItsRow() {
        showBoth(100);
        view_->scrollTo(model_->index(30), QAbstractItemView::PositionAtTop);
        reference_->scrollTo(model_->index(30), QAbstractItemView::PositionAtTop);
        // QRect's corners both lie inside the rectangle, so they test the first and last pixel of
        // a row; a boundary off by one would give the neighbouring row.
        for (const int row : {30, 31, 35}) {
            const QRect rect = view_->visualRect(model_->index(row));
            QCOMPARE(rect, reference_->visualRect(model_->index(row)));
            QCOMPARE(view_->indexAt(rect.topLeft()).row(), row);
            QCOMPARE(view_->indexAt(rect.bottomRight()).row(), row);
        }
        // The viewport's width is the first x beyond its right edge. With row 30 at the top, y =
        // -1 would fall on row 29 by arithmetic alone, yet it lies outside the viewport and must
        // find nothing.
        QVERIFY(!view_->indexAt({view_->viewport()->width(), 1}).isValid());
        QVERIFY(!view_->indexAt({1, -1}).isValid());
    }

    void findsNoItemBelowTheLastOne() {
        showBoth(2);
        const QRect last = view_->visualRect(model_->index(1));
        // bottom() is still inside the row, so one more is the first pixel below it, where
        // dividing by the row height would give row 2, which a model of two rows lacks.
        QVERIFY(!view_->indexAt({1, last.bottom() + 1}).isValid());
    }

    // The rows assume the list of 1000 items that the test shows, so 999 is the last. Moves past
    // either end stay put, as do Left and Right.
    void movesTheCurrentItemByKey_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");

        QTest::newRow("down") << 5 << int(Qt::Key_Down) << 6;
        QTest::newRow("up") << 5 << int(Qt::Key_Up) << 4;
        QTest::newRow("up on the first item") << 0 << int(Qt::Key_Up) << 0;
        QTest::newRow("down on the last item") << 999 << int(Qt::Key_Down) << 999;
        QTest::newRow("end") << 5 << int(Qt::Key_End) << 999;
        QTest::newRow("home") << 500 << int(Qt::Key_Home) << 0;
        QTest::newRow("left") << 5 << int(Qt::Key_Left) << 5;
        QTest::newRow("right") << 5 << int(Qt::Key_Right) << 5;
    }

    void movesTheCurrentItemByKey() {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        showBoth(1000);
        view_->setFocus();
        view_->selectionModel()->setCurrentIndex(model_->index(from), QItemSelectionModel::ClearAndSelect);
        QTest::keyClick(view_, Qt::Key(key));
        QCOMPARE(view_->currentIndex().row(), to);
        // The whole row must be in view, so a far jump, such as End from row 5 to row 999, has to
        // scroll too.
        QVERIFY(view_->viewport()->rect().contains(view_->visualRect(view_->currentIndex())));
    }

    void pagesByTheRowsShown() {
        showBoth(1000);
        view_->setFocus();
        view_->selectionModel()->setCurrentIndex(model_->index(0), QItemSelectionModel::ClearAndSelect);
        // Integer division drops a row that is only partly visible. With a viewport of 116 pixels
        // and rows of 17, for instance, it gives 6, so Page Down from row 0 lands on row 5 and
        // Page Up returns to 0.
        const int shown = view_->viewport()->height() / view_->visualRect(model_->index(0)).height();
        QTest::keyClick(view_, Qt::Key_PageDown);
        QCOMPARE(view_->currentIndex().row(), shown - 1);
        QTest::keyClick(view_, Qt::Key_PageUp);
        QCOMPARE(view_->currentIndex().row(), 0);
    }

    void scrollsThroughAMillionItemsByRow() {
        showBoth(1'000'000);
        const int shown = view_->viewport()->height() / view_->visualRect(model_->index(0)).height();
        // The bar counts rows, not pixels: its value is the row at the top. If 6 whole rows fit,
        // the maximum is 999,994, and scrolling there puts row 999,994 at the top with the last
        // item fully shown.
        QCOMPARE(view_->verticalScrollBar()->maximum(), 1'000'000 - shown);
        QCOMPARE(view_->verticalScrollBar()->maximum(), reference_->verticalScrollBar()->maximum());
        view_->verticalScrollBar()->setValue(view_->verticalScrollBar()->maximum());
        QCOMPARE(view_->indexAt({1, 1}).row(), 1'000'000 - shown);
    }

    void choosesTheItemClicked() {
        showBoth(100);
        view_->scrollTo(model_->index(20), QAbstractItemView::PositionAtTop);
        // visualRect gives viewport coordinates, so the click goes to the viewport. Row 22 is the
        // third row shown, which is found only if the scroll position is added to the row under
        // the pointer.
        QTest::mouseClick(view_->viewport(), Qt::LeftButton, {}, view_->visualRect(model_->index(22)).center());
        QCOMPARE(view_->currentIndex().row(), 22);
        QCOMPARE(view_->selectionModel()->selectedIndexes(), QModelIndexList{model_->index(22)});
    }

    void isAListToAssistiveTechnology() {
        showBoth(100);
        view_->scrollTo(model_->index(10), QAbstractItemView::PositionAtTop);
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view_);
        QVERIFY(list != nullptr);
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->childCount(), 100);
        QAccessibleInterface* item = list->child(12);
        QVERIFY(item != nullptr);
        QCOMPARE(item->text(QAccessible::Name), QStringLiteral("item 12"));
        const QRect rect = view_->visualRect(model_->index(12));
        // Accessible rectangles are in screen coordinates, so the expected one is mapped from the
        // viewport. Scrolling to row 10 beforehand shows that the offset is taken into account.
        QCOMPARE(item->rect(), QRect(view_->viewport()->mapToGlobal(rect.topLeft()), rect.size()));
    }
};

QTEST_MAIN(OneRowHighListViewTest)
#include "OneRowHighListViewTest.moc"
