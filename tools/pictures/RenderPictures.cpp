// Renders the hand-drawn SVG pictures in resources/pictures/ to the PNG images that the program
// embeds: the window icon in every size the desktop asks for, the banner and the hand cursor.
//
//   velorin-pictures SOURCE_DIR OUTPUT_DIR
//
// Run it through scripts/pictures after changing a picture; the PNGs are committed, so building
// the program needs neither this tool nor the banner's script font.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

#include <array>
#include <stdexcept>

namespace {

// Draws `svgFile` over the whole of an image of `size`. `format` is Format_RGB32 for the
// opaque pictures (so no transparent pixel can slip in) and Format_ARGB32 for the cursor.
QImage render(const QString& svgFile, QSize size, QImage::Format format) {
    QSvgRenderer renderer(svgFile);
    if (!renderer.isValid()) {
        throw std::runtime_error("cannot read " + svgFile.toStdString());
    }
    QImage image(size, format);
    image.fill(format == QImage::Format_RGB32 ? Qt::black : Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    renderer.render(&painter);
    return image;
}

void save(const QImage& image, const QString& file) {
    if (!image.save(file, "PNG")) {
        throw std::runtime_error("cannot write " + file.toStdString());
    }
    QTextStream(stdout) << file << '\n';
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);  // the banner's text needs the font database
    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 3) {
        QTextStream(stderr) << "usage: velorin-pictures SOURCE_DIR OUTPUT_DIR\n";
        return 2;
    }
    const QDir source(args[1]);
    const QDir output(args[2]);
    try {
        constexpr std::array iconSizes{16, 24, 32, 48, 64, 128, 256};
        for (int size : iconSizes) {
            save(render(source.filePath("moon.svg"), {size, size}, QImage::Format_RGB32),
                 output.filePath(QStringLiteral("icon-%1.png").arg(size)));
        }
        save(render(source.filePath("banner.svg"), {300, 96}, QImage::Format_RGB32), output.filePath("banner.png"));
        save(render(source.filePath("hand.svg"), {32, 32}, QImage::Format_ARGB32), output.filePath("hand.png"));
    } catch (const std::exception& error) {
        QTextStream(stderr) << "velorin-pictures: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
