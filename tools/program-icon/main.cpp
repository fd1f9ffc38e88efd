// SPDX-License-Identifier: MIT
// Renders the program icon's SVG into a square PNG of the given edge, for the icon theme sizes
// a desktop looks up before it falls back to scaling the SVG. Run by the build (one call per
// size), so the PNG files always follow the SVG and never need committing:
//   capturo-program-icon data/theme/capturo.svg 48 out/48x48/apps/capturo.png

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    bool edgeIsNumber = false;
    const int edge = arguments.size() == 4 ? arguments.at(2).toInt(&edgeIsNumber) : 0;
    if (!edgeIsNumber || edge < 1 || edge > 1024) {
        std::fputs("usage: capturo-program-icon INPUT.svg EDGE OUTPUT.png\n", stderr);
        return 2;
    }
    QSvgRenderer renderer(arguments.at(1));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "capturo-program-icon: cannot read %s\n", qPrintable(arguments.at(1)));
        return 1;
    }
    QImage icon(edge, edge, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    {
        QPainter painter(&icon);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, edge, edge));
    }
    if (!icon.save(arguments.at(3), "PNG")) {
        std::fprintf(
            stderr, "capturo-program-icon: cannot write %s\n", qPrintable(arguments.at(3)));
        return 1;
    }
    return 0;
}
