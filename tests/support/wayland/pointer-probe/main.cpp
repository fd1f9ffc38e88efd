// SPDX-License-Identifier: MIT
// Prints one line per pointer event of a full-screen window, in the window's logical pixels:
//   ready WIDTH HEIGHT SCALE   once the window covers the screen and was painted
//   press X Y | move X Y | release X Y
// and ends after the first release, so a drag's whole story is the output.
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <cstdio>

namespace {

class PointerProbe : public QWidget
{
public:
    PointerProbe() { setMouseTracking(false); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), Qt::darkCyan);
        // Ready only at the screen's size: before the compositor's configure the window is
        // smaller and not where the pointer will go.
        if (!m_ready && size() == screen()->size()) {
            m_ready = true;
            say("ready %d %d %g", width(), height(), devicePixelRatioF());
        }
    }
    void mousePressEvent(QMouseEvent *event) override { print("press", event); }
    void mouseMoveEvent(QMouseEvent *event) override { print("move", event); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        print("release", event);
        QApplication::quit();
    }

private:
    template <typename... Arguments> static void say(const char *format, Arguments... arguments)
    {
        std::printf(format, arguments...);
        std::printf("\n");
        std::fflush(stdout);
    }
    static void print(const char *what, const QMouseEvent *event)
    {
        say("%s %g %g", what, event->position().x(), event->position().y());
    }

    bool m_ready = false;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    PointerProbe probe;
    probe.showFullScreen();
    return application.exec();
}
