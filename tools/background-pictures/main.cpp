// SPDX-License-Identifier: MIT
// Draws the six built-in background pictures into data/backgrounds/ (or the folder given as
// the only argument). Every shape and colour is fixed in the tables below, so a run always
// writes the same pictures; run it only to change them and commit the JPEG files it writes.
//   cmake --build build/<kind> --target capturo_background_pictures
//   build/<kind>/tools/background-pictures/capturo_background_pictures data/backgrounds

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// A colour that spreads from a point, given in parts of the picture's width and height; its
// weight falls off as a Gaussian of the distance over Reach (a part of the longer side).
struct TColourSpot
{
    double X;
    double Y;
    double Reach;
    QColor Colour;
};

// Every pixel is the weighted mean of the spots, so the colours melt into each other without
// a visible edge. A tiny fixed pattern of +-1 steps keeps the 8-bit steps of a slow gradient
// from showing as bands.
QImage SpotGradient(int width, int height, const std::vector<TColourSpot> &spots)
{
    QImage picture(width, height, QImage::Format_RGB32);
    const double longer = std::max(width, height);
    static const int dither[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            double r = 0, g = 0, b = 0, total = 0;
            for (const TColourSpot &spot : spots) {
                const double dx = (x - spot.X * width) / longer;
                const double dy = (y - spot.Y * height) / longer;
                const double weight
                    = std::exp(-(dx * dx + dy * dy) / (spot.Reach * spot.Reach)) + 1e-9;
                r += weight * spot.Colour.red();
                g += weight * spot.Colour.green();
                b += weight * spot.Colour.blue();
                total += weight;
            }
            // Truncating after an offset spread evenly over [0, 1) rounds on average.
            const double offset = dither[y % 4][x % 4] / 16.0;
            auto channel
                = [&](double sum) { return std::clamp(int(sum / total + offset), 0, 255); };
            line[x] = qRgb(channel(r), channel(g), channel(b));
        }
    }
    return picture;
}

QColor WithAlpha(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

// Painting in the picture's own size with anti-aliased edges.
struct TCanvas
{
    explicit TCanvas(QImage &picture)
        : Painter(&picture)
        , Width(picture.width())
        , Height(picture.height())
    {
        Painter.setRenderHint(QPainter::Antialiasing);
        Painter.setPen(Qt::NoPen);
    }
    QPointF At(double x, double y) const { return {x * Width, y * Height}; }
    QPainter Painter;
    double Width;
    double Height;
};

QImage Gradient1()
{
    return SpotGradient(2000, 2000,
        {{0.05, 0.05, 0.45, QColor(54, 62, 132)}, {0.95, 0.10, 0.40, QColor(132, 118, 196)},
            {0.10, 0.95, 0.45, QColor(48, 138, 150)}, {0.90, 0.90, 0.40, QColor(222, 160, 150)},
            {0.50, 0.50, 0.25, QColor(104, 128, 186)}});
}

QImage Gradient2()
{
    return SpotGradient(2000, 2000,
        {{0.00, 0.10, 0.45, QColor(104, 56, 118)}, {0.95, 0.05, 0.40, QColor(214, 112, 120)},
            {0.15, 0.95, 0.40, QColor(196, 104, 146)}, {0.90, 0.95, 0.45, QColor(236, 184, 118)},
            {0.55, 0.45, 0.22, QColor(206, 128, 132)}});
}

// Large translucent discs over a deep blue-violet field, lighter where they overlap.
QImage Shapes3()
{
    QImage picture = SpotGradient(1920, 1080,
        {{0.0, 0.0, 0.6, QColor(40, 48, 104)}, {1.0, 0.2, 0.5, QColor(92, 64, 140)},
            {0.5, 1.0, 0.5, QColor(44, 98, 138)}});
    TCanvas canvas(picture);
    struct TDisc
    {
        double X, Y, Radius;
        QColor Colour;
        int Alpha;
    };
    const TDisc discs[] = {
        {0.18, 0.30, 0.30, QColor(120, 160, 230), 60},
        {0.40, 0.85, 0.22, QColor(90, 200, 200), 55},
        {0.72, 0.25, 0.26, QColor(200, 140, 220), 50},
        {0.90, 0.80, 0.34, QColor(240, 170, 160), 45},
        {0.55, 0.50, 0.12, QColor(255, 255, 255), 30},
        {0.05, 0.90, 0.16, QColor(160, 140, 230), 45},
    };
    for (const TDisc &disc : discs) {
        const double radius = disc.Radius * canvas.Width;
        const QPointF centre = canvas.At(disc.X, disc.Y);
        QRadialGradient fill(centre, radius);
        fill.setColorAt(0.0, WithAlpha(disc.Colour, disc.Alpha));
        fill.setColorAt(1.0, WithAlpha(disc.Colour, disc.Alpha / 3));
        canvas.Painter.setBrush(fill);
        canvas.Painter.drawEllipse(centre, radius, radius);
    }
    return picture;
}

// Layered hills of teal to deep blue under a pale sky, each layer a gentle wave.
QImage Shapes5()
{
    QImage picture = SpotGradient(2000, 2000,
        {{0.2, 0.0, 0.6, QColor(214, 226, 228)}, {0.9, 0.1, 0.5, QColor(236, 212, 196)}});
    TCanvas canvas(picture);
    struct TWave
    {
        double Level, Height, Length, Phase;
        QColor Colour;
    };
    const TWave waves[] = {
        {0.38, 0.035, 1.10, 0.3, QColor(150, 196, 196)},
        {0.50, 0.045, 0.90, 1.7, QColor(102, 170, 176)},
        {0.62, 0.040, 1.30, 3.1, QColor(66, 138, 156)},
        {0.74, 0.050, 1.00, 4.4, QColor(48, 104, 138)},
        {0.86, 0.040, 1.20, 5.6, QColor(38, 72, 112)},
    };
    for (const TWave &wave : waves) {
        QPainterPath path(canvas.At(0, 1));
        for (int step = 0; step <= 200; ++step) {
            const double x = step / 200.0;
            const double y = wave.Level
                + wave.Height * std::sin(2 * M_PI * x / wave.Length + wave.Phase)
                + wave.Height * 0.4 * std::sin(2 * M_PI * x / (wave.Length * 0.37) + wave.Phase);
            path.lineTo(canvas.At(x, y));
        }
        path.lineTo(canvas.At(1, 1));
        path.closeSubpath();
        canvas.Painter.setBrush(wave.Colour);
        canvas.Painter.drawPath(path);
    }
    return picture;
}

// Soft rounded bars leaning the same way over a warm grey field.
QImage Shapes1()
{
    QImage picture = SpotGradient(2000, 1500,
        {{0.0, 0.0, 0.7, QColor(228, 214, 204)}, {1.0, 1.0, 0.7, QColor(196, 184, 204)}});
    TCanvas canvas(picture);
    struct TBar
    {
        double X, Y, Length, Thickness;
        QColor Colour;
        int Alpha;
    };
    const TBar bars[] = {
        {0.15, 0.20, 0.55, 0.10, QColor(224, 126, 104), 150},
        {0.55, 0.15, 0.45, 0.08, QColor(92, 132, 190), 140},
        {0.30, 0.55, 0.60, 0.12, QColor(96, 170, 160), 140},
        {0.75, 0.60, 0.40, 0.09, QColor(232, 180, 96), 150},
        {0.10, 0.85, 0.35, 0.07, QColor(150, 110, 180), 140},
        {0.60, 0.92, 0.50, 0.10, QColor(224, 126, 104), 110},
    };
    for (const TBar &bar : bars) {
        canvas.Painter.save();
        canvas.Painter.translate(canvas.At(bar.X, bar.Y));
        canvas.Painter.rotate(-30);
        const double length = bar.Length * canvas.Width, thickness = bar.Thickness * canvas.Width;
        canvas.Painter.setBrush(WithAlpha(bar.Colour, bar.Alpha));
        canvas.Painter.drawRoundedRect(
            QRectF(-length / 2, -thickness / 2, length, thickness), thickness / 2, thickness / 2);
        canvas.Painter.restore();
    }
    return picture;
}

// Out-of-focus lights: discs whose colour fades out over their outer quarter.
QImage Shapes2()
{
    QImage picture = SpotGradient(2000, 1500,
        {{0.0, 0.0, 0.7, QColor(32, 58, 78)}, {1.0, 0.3, 0.6, QColor(62, 48, 96)},
            {0.4, 1.0, 0.6, QColor(30, 84, 92)}});
    TCanvas canvas(picture);
    struct TLight
    {
        double X, Y, Radius;
        QColor Colour;
        int Alpha;
    };
    const TLight lights[] = {
        {0.12, 0.25, 0.09, QColor(250, 200, 140), 110},
        {0.30, 0.70, 0.13, QColor(120, 210, 200), 80},
        {0.52, 0.30, 0.07, QColor(255, 240, 220), 100},
        {0.68, 0.62, 0.11, QColor(230, 140, 170), 90},
        {0.86, 0.22, 0.10, QColor(170, 160, 240), 90},
        {0.90, 0.85, 0.07, QColor(250, 200, 140), 100},
        {0.45, 0.92, 0.06, QColor(255, 240, 220), 80},
        {0.05, 0.88, 0.08, QColor(170, 160, 240), 70},
    };
    for (const TLight &light : lights) {
        const double radius = light.Radius * canvas.Width;
        const QPointF centre = canvas.At(light.X, light.Y);
        QRadialGradient fill(centre, radius);
        fill.setColorAt(0.0, WithAlpha(light.Colour, light.Alpha));
        fill.setColorAt(0.75, WithAlpha(light.Colour, light.Alpha * 4 / 5));
        fill.setColorAt(1.0, WithAlpha(light.Colour, 0));
        canvas.Painter.setBrush(fill);
        canvas.Painter.drawEllipse(centre, radius, radius);
    }
    return picture;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QDir folder(
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("data/backgrounds"));
    if (!folder.exists()) {
        std::fprintf(stderr, "no such folder: %s\n", qPrintable(folder.path()));
        return 1;
    }
    struct TPicture
    {
        const char *Name;
        QImage (*Draw)();
    };
    const TPicture pictures[] = {{"gradient1", Gradient1}, {"gradient2", Gradient2},
        {"shapes3", Shapes3}, {"shapes5", Shapes5}, {"shapes1", Shapes1}, {"shapes2", Shapes2}};
    for (const TPicture &picture : pictures) {
        const QString file = folder.filePath(QString::fromLatin1(picture.Name) + ".jpg");
        if (!picture.Draw().save(file, "JPEG", 85)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(file));
            return 1;
        }
        std::printf("%s\n", qPrintable(file));
    }
    return 0;
}
