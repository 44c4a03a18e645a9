/*
 * Checks the window icon, the banner and the hand cursor by sampling pixels and counting colours,
 * with no stored images to compare against. The small predicates set ranges for each colour, so
 * slight changes in shading pass while a wrong, missing or transparent picture fails.
 */
#include "windows/pictures/Pictures.h"

#include <QApplication>
#include <QImage>
#include <QSet>
#include <QTest>

#include <cstdlib>

namespace {

// An image without pixels passes, so the callers compare the size first.
bool isOpaque(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 255) {
                return false;
            }
        }
    }
    return true;
}

// Pale orange moon light: strong red, less green, little blue.
bool isMoonColour(QRgb pixel) {
    // For example, (230, 160, 90) passes, while white fails because its green is not below its
    // red.
    return qRed(pixel) > 200 && qGreen(pixel) > 120 && qGreen(pixel) < qRed(pixel) && qBlue(pixel) < qGreen(pixel);
}

// Alpha is ignored, so a fully transparent pixel counts as black too; the tests check opacity
// separately.
bool isBlack(QRgb pixel) { return qRed(pixel) < 16 && qGreen(pixel) < 16 && qBlue(pixel) < 16; }

}  // namespace

class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void iconHasEverySizeAsAnOpaqueMoonOnBlack_data() {
        QTest::addColumn<int>("size");
        for (int size : {16, 24, 32, 48, 64, 128, 256}) {
            QTest::addRow("%d", size) << size;
        }
    }

    void iconHasEverySizeAsAnOpaqueMoonOnBlack() {
        QFETCH(int, size);
        const QIcon icon = velorin::windowIcon();
        // QIcon can scale a larger picture down to the size asked for, so the pixmap alone would
        // not prove that the icon holds this size.
        QVERIFY(icon.availableSizes().contains(QSize(size, size)));

        const QImage image = icon.pixmap(QSize(size, size)).toImage();
        QCOMPARE(image.size(), QSize(size, size));
        QVERIFY(isOpaque(image));
        QVERIFY(isBlack(image.pixel(0, 0)));
        QVERIFY(isBlack(image.pixel(size - 1, size - 1)));
        // Samples the middle column a quarter of the way down, which is (16, 8) at size 32.
        QVERIFY(isMoonColour(image.pixel(size / 2, size / 4)));
    }

    void iconAtItsDesignedSizeIsA256ColourImage() {
        const QImage image = velorin::windowIcon().pixmap(QSize(32, 32)).toImage();
        // Collects the distinct pixel values; a picture drawn from a palette of 256 entries cannot
        // have more.
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                colours.insert(image.pixel(x, y));
            }
        }
        QVERIFY2(colours.size() <= 256, qPrintable(QString::number(colours.size())));
    }

    void bannerIsTheMoonAndPaleYellowLettersOnBlack() {
        const QImage banner = velorin::bannerPicture().toImage();
        QCOMPARE(banner.size(), QSize(300, 96));
        QVERIFY(isOpaque(banner));
        QVERIFY(isBlack(banner.pixel(0, 0)));
        QVERIFY(isBlack(banner.pixel(299, 95)));
        QVERIFY(isMoonColour(banner.pixel(48, 20)));

        int paleYellow = 0;  // the name and subtitle, right of the moon
        for (int y = 0; y < banner.height(); ++y) {
            // Starting at column 100 keeps the moon out of the count and leaves 200 by 96, or
            // 19,200, pixels to look at.
            for (int x = 100; x < banner.width(); ++x) {
                const QRgb p = banner.pixel(x, y);
                // The condition adds 0 or 1. (255, 240, 160) counts, but white does not, as its
                // blue is too high.
                paleYellow += qRed(p) > 230 && qGreen(p) > 220 && qBlue(p) < 190;
            }
        }
        QVERIFY2(paleYellow > 500, qPrintable(QString::number(paleYellow)));
    }

    void handCursorPointsWithItsFingertip() {
        const QCursor cursor = velorin::handCursor();
        const QImage hand = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(hand.size(), QSize(32, 32));

        QVERIFY(qAlpha(hand.pixel(0, 0)) == 0 && qAlpha(hand.pixel(31, 0)) == 0 && qAlpha(hand.pixel(0, 31)) == 0 &&
                qAlpha(hand.pixel(31, 31)) == 0);

        int white = 0;
        int black = 0;
        int topmostRow = -1;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const QRgb p = hand.pixel(x, y);
                // Faint edge pixels count neither towards a colour nor as the top of the hand.
                if (qAlpha(p) < 200) {
                    continue;
                }
                // Rows are scanned from the top, so the first solid pixel fixes the row. It stays
                // -1 if there is none, and then the count of white pixels fails first.
                if (topmostRow < 0) {
                    topmostRow = y;
                }
                white += qRed(p) > 240 && qGreen(p) > 240 && qBlue(p) > 240;
                black += isBlack(p);
            }
        }
        QVERIFY(white > 60);
        QVERIFY(black > 40);

        // The hot spot is the fingertip: the hand's topmost point, within a pixel.
        const QPoint hotSpot = cursor.hotSpot();
        QVERIFY2(std::abs(hotSpot.y() - topmostRow) <= 1, qPrintable(QString::number(topmostRow)));
        // The row alone would accept a hot spot beside the finger, so its column must also meet a
        // solid pixel there.
        QVERIFY(qAlpha(hand.pixel(hotSpot.x(), topmostRow)) >= 200);
    }
};

QTEST_MAIN(PicturesTest)
#include "PicturesTest.moc"
