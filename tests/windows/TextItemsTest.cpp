/*
 * Checks how a text is divided into words, characters, sentences or lines, by asking for the item
 * at, before or after an offset. Each row of answers_data names a text, a query, an offset, a
 * boundary and the expected range, whose end is exclusive. The test body then runs once per row,
 * passes the query through ask and compares both ends of the range. Rows share no state, so their
 * order does not matter.
 */
#include "windows/toolkit/TextItems.h"

#include <QTest>

using velorin::TextItem;

// Makes the type usable as a column of a test table. The macro specializes a template of Qt, so it
// has to stand outside any namespace.
Q_DECLARE_METATYPE(TextItem)
Q_DECLARE_METATYPE(QAccessible::TextBoundaryType)

namespace {

// Picks the function a row calls, so that one table and one test body serve all three.
enum class Query { At, Before, After };

TextItem ask(Query query, const QString& text, int offset, QAccessible::TextBoundaryType boundary) {
    switch (query) {
    case Query::At:
        return velorin::itemAt(text, offset, boundary);
    case Query::Before:
        return velorin::itemBefore(text, offset, boundary);
    case Query::After:
        return velorin::itemAfter(text, offset, boundary);
    }
    // Reached only by a value that is none of the enumerators. With no default in the switch, a
    // compiler can warn when a new enumerator lacks its case.
    return {};
}

}  // namespace

// Stands here because the type must be declared first and the macro needs the global namespace.
Q_DECLARE_METATYPE(Query)

class TextItemsTest : public QObject {
    Q_OBJECT

private slots:
    void answers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Query>("query");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QAccessible::TextBoundaryType>("boundary");
        QTest::addColumn<TextItem>("expected");
        // Fourteen code units: the first word is 0 to 5, the blank 5 to 6, the second word 6 to 13
        // and the full stop 13 to 14.
        const QString sentence = QStringLiteral("Başım ağrıyor.");
        constexpr auto word = QAccessible::WordBoundary;
        constexpr auto character = QAccessible::CharBoundary;
        constexpr auto line = QAccessible::LineBoundary;
        // Expected where no item exists. Using the default value keeps the rows independent of the
        // numbers it holds.
        constexpr TextItem none;

        // Words, the blank between them and the full stop are items of their own.
        QTest::newRow("word at 0") << sentence << Query::At << 0 << word << TextItem{0, 5};
        QTest::newRow("word at 4") << sentence << Query::At << 4 << word << TextItem{0, 5};
        QTest::newRow("blank at 5") << sentence << Query::At << 5 << word << TextItem{5, 6};
        QTest::newRow("word at 6") << sentence << Query::At << 6 << word << TextItem{6, 13};
        QTest::newRow("full stop at 13") << sentence << Query::At << 13 << word << TextItem{13, 14};
        // The offset just behind the last character is still valid and gives an empty item there,
        // not the last item again.
        QTest::newRow("word at the end") << sentence << Query::At << 14 << word << TextItem{14, 14};
        QTest::newRow("word before the end") << sentence << Query::Before << 14 << word << TextItem{13, 14};
        // Offset 7 lies inside the word from 6 to 13, so the item before it is the blank, not the
        // part of the word before the offset.
        QTest::newRow("word before 7") << sentence << Query::Before << 7 << word << TextItem{5, 6};
        QTest::newRow("word before 0") << sentence << Query::Before << 0 << word << none;
        QTest::newRow("word after 0") << sentence << Query::After << 0 << word << TextItem{5, 6};
        // The full stop is the last item; the empty item at 14 is not offered as a successor.
        QTest::newRow("word after 13") << sentence << Query::After << 13 << word << none;
        QTest::newRow("word after the end") << sentence << Query::After << 14 << word << none;
        QTest::newRow("two letters, word at the end") << "se" << Query::At << 2 << word << TextItem{2, 2};
        QTest::newRow("two letters, word before the end") << "se" << Query::Before << 2 << word << TextItem{0, 2};
        QTest::newRow("sentence at 3") << sentence << Query::At << 3 << QAccessible::SentenceBoundary
                                       << TextItem{0, 14};
        QTest::newRow("sentence at the end")
            << sentence << Query::At << 14 << QAccessible::SentenceBoundary << TextItem{14, 14};

        // Characters, Zazaki letters one each.
        QTest::newRow("letter at 1") << "çım" << Query::At << 1 << character << TextItem{1, 2};
        QTest::newRow("letter before 1") << "çım" << Query::Before << 1 << character << TextItem{0, 1};
        QTest::newRow("letter after 1") << "çım" << Query::After << 1 << character << TextItem{2, 3};
        QTest::newRow("letter after the last") << "çım" << Query::After << 2 << character << none;
        QTest::newRow("letter at the end") << "çım" << Query::At << 3 << character << TextItem{3, 3};
        // The e and its combining circumflex are two code units but one character, so the item
        // ends at 2.
        QTest::newRow("letter with a combining mark")
            << QStringLiteral("e\u0302z") << Query::At << 0 << character << TextItem{0, 2};

        // The one line is the whole text.
        QTest::newRow("line at 3") << sentence << Query::At << 3 << line << TextItem{0, 14};
        QTest::newRow("paragraph at 0") << sentence << Query::At << 0 << QAccessible::ParagraphBoundary
                                        << TextItem{0, 14};
        QTest::newRow("whole at 9") << sentence << Query::At << 9 << QAccessible::NoBoundary << TextItem{0, 14};
        QTest::newRow("line before 3") << sentence << Query::Before << 3 << line << none;
        QTest::newRow("line after 3") << sentence << Query::After << 3 << line << none;

        // An empty text and offsets outside the text.
        QTest::newRow("empty, at 0") << QString() << Query::At << 0 << word << TextItem{0, 0};
        QTest::newRow("empty, before 0") << QString() << Query::Before << 0 << word << none;
        QTest::newRow("empty, after 0") << QString() << Query::After << 0 << line << none;
        // Valid offsets in this text are 0 to 2, so -1 here and 3 in the next rows find nothing.
        QTest::newRow("at -1") << "se" << Query::At << -1 << word << none;
        QTest::newRow("before past the end") << "se" << Query::Before << 3 << word << none;
        QTest::newRow("after past the end") << "se" << Query::After << 3 << character << none;
    }
    void answers() {
        QFETCH(QString, text);
        QFETCH(Query, query);
        QFETCH(int, offset);
        QFETCH(QAccessible::TextBoundaryType, boundary);
        QFETCH(TextItem, expected);
        const TextItem answer = ask(query, text, offset, boundary);
        QCOMPARE(answer.start, expected.start);
        QCOMPARE(answer.end, expected.end);
    }
};

QTEST_APPLESS_MAIN(TextItemsTest)
#include "TextItemsTest.moc"
