// kv_render_icons: draws an SVG icon as square PNG pictures for the desktop's icon theme.
//   kv_render_icons SOURCE.svg PATTERN SIZE...
// writes one picture per size (pixels, 8..1024) to PATTERN with each "%1" replaced by the
// size, e.g. "icons/%1x%1/apps/kelvista.png".
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv)
{
    // No display is needed to draw into a picture.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() < 4 || !args[2].contains("%1")) {
        std::fputs("usage: kv_render_icons SOURCE.svg PATTERN SIZE...   (PATTERN holds %1)\n", stderr);
        return 2;
    }
    QSvgRenderer svg(args[1]);
    if (!svg.isValid()) {
        std::fprintf(stderr, "kv_render_icons: error: %s is no SVG picture\n", qPrintable(args[1]));
        return 1;
    }
    for (qsizetype i = 3; i < args.size(); ++i) {
        bool ok = false;
        const int size = args[i].toInt(&ok);
        if (!ok || size < 8 || size > 1024) {
            std::fprintf(stderr, "kv_render_icons: error: size %s is not 8..1024\n", qPrintable(args[i]));
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter);
        painter.end();
        const QString file = QString(args[2]).replace("%1", QString::number(size));
        if (!QDir().mkpath(QFileInfo(file).path()) || !image.save(file, "PNG")) {
            std::fprintf(stderr, "kv_render_icons: error: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
