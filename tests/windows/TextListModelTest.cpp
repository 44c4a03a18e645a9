#include "windows/TextListModel.h"

#include <QAbstractItemModelTester>
#include <QTest>

using namespace velorin;

namespace {

void appendItems(TextListModel& model, int count) {
    for (int item = 0; item < count; ++item) model.append("item " + std::to_string(item));
}

}  // namespace

// The model of a list box: only published rows exist, every one with its text, and indexes are
// given for exactly those rows.
class TextListModelTest : public QObject {
    Q_OBJECT

private slots:
    // Qt's model tester checks every answer of the model and every signal it sends against the
    // rules views rely on, through appends, publishing and clearing.
    void keepsTheRulesOfAModelThroughItsChanges() {
        TextListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        appendItems(model, 3);
        model.publishAppended();
        appendItems(model, 2);
        QCOMPARE(model.rowCount(), 3);
        model.publishAppended();
        model.publishAppended();
        QCOMPARE(model.rowCount(), 5);
        model.clear();
        QCOMPARE(model.rowCount(), 0);
        appendItems(model, 1);
        model.publishAppended();
        QCOMPARE(model.rowCount(), 1);
    }

    void givesIndexesForPublishedRowsOnly_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("childOfRow0");
        QTest::addColumn<bool>("valid");

        QTest::newRow("the first row") << 0 << 0 << false << true;
        QTest::newRow("the last published row") << 2 << 0 << false << true;
        QTest::newRow("a row appended, not yet published") << 3 << 0 << false << false;
        QTest::newRow("a negative row") << -1 << 0 << false << false;
        QTest::newRow("a second column") << 0 << 1 << false << false;
        QTest::newRow("a negative column") << 0 << -1 << false << false;
        QTest::newRow("a child of a row") << 0 << 0 << true << false;
    }

    void givesIndexesForPublishedRowsOnly() {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(bool, childOfRow0);
        QFETCH(bool, valid);

        TextListModel model;
        appendItems(model, 3);
        model.publishAppended();
        appendItems(model, 1);
        const QModelIndex parent = childOfRow0 ? model.index(0) : QModelIndex();
        const QModelIndex index = model.index(row, column, parent);
        QCOMPARE(index.isValid(), valid);
        if (valid) {
            QCOMPARE(index.row(), row);
            QCOMPARE(index.model(), &model);
            QCOMPARE(index.data().toString(), QStringLiteral("item %1").arg(row));
        }
    }
};

QTEST_MAIN(TextListModelTest)
#include "TextListModelTest.moc"
