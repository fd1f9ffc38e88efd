// SPDX-License-Identifier: MIT
// Runs one capture step on the current X display for the tests that drive it with xdotool:
//   capture_probe area|window <out.png> [plain]   (plain: smart window selection off)
// Prints "shown" once the overlay is on screen and holds the keyboard, then "ok <w> <h>" with
// the picture written to out.png, or "cancel"; errors print "error <text>" instead of a box.
//   capture_probe pattern
// covers the whole screen with PatternPixel (a window the window manager does not manage) and
// prints "ready".
#include "../FakeScreen.h"
#include "capture/CaptureSteps.h"
#include "capture/Snipper.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace {

void Say(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

class TPatternWindow : public QWidget
{
public:
    explicit TPatternWindow(const QRect &screen)
        : QWidget(nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint)
        , FPicture(screen.size(), QImage::Format_RGB32)
    {
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x)
                FPicture.setPixel(x, y, PatternPixel(x, y));
        setGeometry(screen);
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).drawImage(0, 0, FPicture); }

private:
    QImage FPicture;
};

// Reports "shown" when an overlay has been visible long enough to hold the keyboard.
void WatchForOverlay()
{
    auto *timer = new QTimer(qApp);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer] {
        auto *overlay = qobject_cast<TSnipper *>(QApplication::activeModalWidget());
        if (!overlay || !overlay->isVisible())
            return;
        timer->stop();
        QTimer::singleShot(200, [] { Say(QStringLiteral("shown")); });
    });
    timer->start();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    const QString mode = arguments.value(1);

    if (mode == QLatin1String("pattern")) {
        // From the root's corner, which lies on no monitor when none is at (0, 0).
        const QRect monitors = QApplication::primaryScreen()->virtualGeometry();
        TPatternWindow window(QRect(QPoint(0, 0), monitors.bottomRight()));
        window.show();
        QTimer::singleShot(500, [] { Say(QStringLiteral("ready")); });
        return QApplication::exec();
    }

    const bool smart = arguments.value(3) != QLatin1String("plain");
    TCaptureSteps steps([smart] { return smart; });
    steps.SetErrorBox([](const QString &text) {
        Say(QStringLiteral("error ") + QString(text).replace(u'\n', u'|'));
    });
    WatchForOverlay();
    QImage bitmap;
    const bool taken
        = mode == QLatin1String("window") ? steps.SnipWindow(bitmap) : steps.SnipRectangle(bitmap);
    if (!taken) {
        Say(QStringLiteral("cancel"));
        return 0;
    }
    bitmap.save(arguments.value(2), "PNG");
    Say(QStringLiteral("ok %1 %2").arg(bitmap.width()).arg(bitmap.height()));
    return 0;
}
