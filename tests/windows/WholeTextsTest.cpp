// Every text of the four windows is whole in the font actually used: measured with QFontMetrics
// against the area its control draws it in. ctest runs this on the offscreen platform and on
// the xcb platform under Xvfb with openbox, at 96 and at 144 dots per inch.

#include "tests/windows/ProgramWindows.h"
#include "windows/toolkit/WindowFont.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>

#include <optional>

using namespace velorin;
using namespace velorin::testing;

namespace {

// A text, and the area of its control in which the control's style draws it.
struct Shown {
    // Empty for a line edit, of which only the height is checked.
    QString text;
    // In the control's own coordinates, after frame and margins are taken off.
    QRectF area;
};

// Asks the control's own style for the area, with an option filled in for that control, so that
// frames and padding are taken into account. Widgets of other kinds and labels without text give
// nullopt and are not measured.
std::optional<Shown> shownText(const QWidget& control) {
    const QStyle* style = control.style();
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        if (label->text().isEmpty()) return std::nullopt;  // a picture
        // contentsRect still includes the label's margin, so it is taken off on each side: a
        // margin of 2 makes a width of 100 into 96.
        const int margin = label->margin();
        return Shown{label->text(), label->contentsRect().adjusted(margin, margin, -margin, -margin)};
    }
    if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        // initFrom fills in only what all widgets share, such as state and rectangle. The button
        // features are added by hand because a style may leave less room inside a default button.
        if (button->isDefault()) option.features |= QStyleOptionButton::DefaultButton;
        if (button->autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
        return Shown{button->text(), style->subElementRect(QStyle::SE_PushButtonContents, &option, button)};
    }
    if (const auto* box = qobject_cast<const QLineEdit*>(&control)) {
        // What a box shows is the user's or the dictionary's; the line itself must not be cut.
        QStyleOptionFrame option;
        option.initFrom(box);
        // Also not set by initFrom. With the width left at 0 the contents would seem to reach over
        // the frame, and a line that is cut could pass.
        option.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
        return Shown{QString(), style->subElementRect(QStyle::SE_LineEditContents, &option, box)};
    }
    return std::nullopt;
}

// Why the text is not whole, or empty when it is.
QString cut(const QWidget& control, const Shown& shown, const QFont& font) {
    // Given the control as paint device, so that the metrics use the resolution the control is
    // drawn at.
    const QFontMetricsF metrics(font, &control);
    const qreal width = metrics.horizontalAdvance(shown.text);
    // The text is measured as one line. A text that fills the area exactly still counts as whole.
    if (width <= shown.area.width() && metrics.height() <= shown.area.height()) return {};
    return QStringLiteral("%1 \"%2\" needs %3×%4 in %5 %6 pt, has %7×%8")
        .arg(control.objectName(), shown.text)
        .arg(width)
        .arg(metrics.height())
        .arg(QFontInfo(font).family())
        .arg(font.pointSizeF())
        .arg(shown.area.width())
        .arg(shown.area.height());
}

// Puts a key into the group of the about window: "source1" becomes "about/source1".
QString setting(const QString& key) { return QStringLiteral("about/") + key; }

}  // namespace

// The member deployment_ opens the user's settings when the test object is built. The test main
// sets XDG_CONFIG_HOME to a temporary directory before that, so on Linux these writes stay away
// from the real settings; keep that order.
class WholeTextsTest : public QObject {
    Q_OBJECT

    QSettings deployment_{QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Velorin"),
                          QStringLiteral("Velorin")};

private slots:
    void initTestCase() {
        const QScreen* screen = QGuiApplication::primaryScreen();
        // Logged so that a failure can be matched to its platform and scale: a ratio of 1.5 with
        // 96 logical dots per inch is reported as 144.
        qInfo("%s, %g device pixels per pixel, %g dpi for fonts", qPrintable(QGuiApplication::platformName()),
              screen->devicePixelRatio(), screen->logicalDotsPerInch() * screen->devicePixelRatio());
    }

    // Runs after every test function and every data row, so a text written for one row does not
    // reach the windows of the next.
    void cleanup() { deployment_.clear(); }

    void standInsAreTheFacesClosestToTheDesignedOnes_data() {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<QString>("designed");
        QTest::addColumn<QString>("standIn");
        QTest::newRow("MS Sans Serif, bold") << windowFont(9.75) << "MS Sans Serif"
                                             << "Liberation Sans";
        QTest::newRow("MS Sans Serif, regular") << windowFont(8.25, QFont::Normal) << "MS Sans Serif"
                                                << "Liberation Sans";
        QTest::newRow("Verdana") << verdanaFont(8.25) << "Verdana"
                                 << "DejaVu Sans";
    }
    void standInsAreTheFacesClosestToTheDesignedOnes() {
        QFETCH(QFont, font);
        QFETCH(QString, designed);
        QFETCH(QString, standIn);
        if (QFontDatabase::hasFamily(designed))
            standIn = designed;
        else if (!QFontDatabase::hasFamily(standIn))
            QSKIP(qPrintable(standIn + QStringLiteral(" is not installed (scripts/setup installs it)")));
        // QFontInfo names the face that was actually matched; the font itself would just repeat
        // the family requested.
        QCOMPARE(QFontInfo(font).family(), standIn);
    }

    void everyTextOfTheFourWindowsIsWhole() {
        ProgramWindows program;
        program.startLauncher();
        program.openTheOthers();
        const QList<QWidget*> windows = program.windows();
        // Without this check a window that failed to open would simply contribute no texts to the
        // measurement.
        QCOMPARE(windows.size(), ProgramWindows::names.size());
        // Collected over all windows, so that one run reports every text that is cut instead of
        // stopping at the first.
        QStringList cuts;
        // Guards against a silent pass: a control that shownText no longer recognizes would lower
        // this count, which has to come to 27 below.
        int measured = 0;
        for (const QWidget* window : windows) {
            for (const QWidget* control : window->findChildren<QWidget*>()) {
                if (const std::optional<Shown> shown = shownText(*control)) {
                    ++measured;
                    if (QString why = cut(*control, *shown, control->font()); !why.isEmpty())
                        cuts.append(window->objectName() + QStringLiteral(": ") + why);
                }
            }
        }
        // The launcher's two buttons; label, button and four boxes of each dictionary window; the
        // about window's twelve labels and its button.
        QCOMPARE(measured, 2 + 2 * 6 + 13);
        QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join(QLatin1Char('\n'))));
    }

    // A deployment's long texts: the label keeps its face and takes the largest size, in quarter
    // points, at which its text is whole.
    void aTextTooLongForItsSizeTakesTheLargestSizeThatFits_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("label");
        QTest::newRow("dictionary author") << "dictionaryAuthor"
                                           << "Mıhemed Şêxo Xerpêdi Bingolıcanê Gırani"
                                           << "Label3";
        QTest::newRow("a source line") << "source1"
                                       << "Ferhengê Zazaki-Tırki yo Gırd ê Ğulamê Dêrsımıcanê Xêrkarani"
                                       << "Label5";
        QTest::newRow("the web link") << "webAddress"
                                      << "https://www.zazaki-tirki-ferheng.example.org/velorin"
                                      << "Label1";
    }
    void aTextTooLongForItsSizeTakesTheLargestSizeThatFits() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, label);
        // Written before the windows are created, and flushed by sync, so that the settings are in
        // the file when the program reads them.
        deployment_.setValue(setting(key), value);
        deployment_.sync();
        ProgramWindows program;
        program.startLauncher();
        program.openTheOthers();
        const QWidget* about = topLevelWindow(QStringLiteral("frmAbout"));
        QVERIFY(about);
        const auto* shownLabel = about->findChild<QLabel*>(label);
        QVERIFY(shownLabel);
        // The label may put words of its own around the value, hence contains and not equality.
        QVERIFY(shownLabel->text().contains(value));
        const std::optional<Shown> shown = shownText(*shownLabel);
        QVERIFY(shown);

        const QFont font = shownLabel->font();
        // Label1 is designed in Verdana, the other labels of the table in the regular window font,
        // both at 8.25 points.
        const QFont designed = label == QStringLiteral("Label1") ? verdanaFont(8.25) : windowFont(8.25, QFont::Normal);
        // A precondition of the row: if the text fitted at the designed size, nothing would have
        // to shrink and the checks below would prove nothing.
        QVERIFY2(!cut(*shownLabel, *shown, designed).isEmpty(), "the text fits at its designed size");
        QCOMPARE(QFontInfo(font).family(), QFontInfo(designed).family());
        QCOMPARE(font.weight(), designed.weight());
        QVERIFY(font.pointSizeF() < designed.pointSizeF());
        QCOMPARE(cut(*shownLabel, *shown, font), QString());
        QFont larger = font;
        // Together with the check above this pins down the largest size: if 7.5 points were
        // chosen, the text must be whole at 7.5 and cut at 7.75.
        larger.setPointSizeF(font.pointSizeF() + 0.25);
        QVERIFY2(!cut(*shownLabel, *shown, larger).isEmpty(), "a quarter point larger fits as well");
    }
};

VELORIN_WINDOW_TEST_MAIN(WholeTextsTest)
#include "WholeTextsTest.moc"
