// Build step: renders an SVG artwork file to a PNG of the given size, with the maker's
// name from engine/maker.h filled in, so the name lives in one place.
//
//   render_artwork <input.svg> <output.png> <width> <height>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <cstdio>

#include "engine/maker.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: render_artwork <input.svg> <output.png> <width> <height>\n");
        return 2;
    }
    // Fonts need a GUI application but no display. A build has no desktop session,
    // so give Qt a runtime folder of its own rather than a warning.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QGuiApplication app(argc, argv);

    QFile input(QString::fromLocal8Bit(argv[1]));
    if (!input.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "render_artwork: cannot read %s\n", argv[1]);
        return 1;
    }
    QString svg = QString::fromUtf8(input.readAll());
    svg.replace("@MAKER_NAME@", QString::fromUtf8(cat::maker::kName).toHtmlEscaped());

    QSvgRenderer renderer(svg.toUtf8());
    const int width = QString(argv[3]).toInt();
    const int height = QString(argv[4]).toInt();
    if (!renderer.isValid() || width <= 0 || height <= 0) {
        std::fprintf(stderr, "render_artwork: cannot render %s\n", argv[1]);
        return 1;
    }
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                               QPainter::SmoothPixmapTransform);
        renderer.render(&painter);
    }
    if (!image.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "render_artwork: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
