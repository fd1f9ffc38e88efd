// SPDX-License-Identifier: MIT
// The message dialog and the frameless window frame on a real X server, in both colour schemes
// and at 1x and 2x scale: their geometry, their colours, and the maximise button. Screenshots
// are kept in CAPTURO_SCREENSHOT_DIR (default: the build's test-screenshots folder) to be looked
// at.
#include "foundation/ColorScheme.h"
#include "support/XvfbSuite.h"

#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

namespace {

struct TPreviewCase
{
    const char *Window; // "dialog" or "frame"
    bool Dark;
    int Scale;
};

std::string CaseName(const ::testing::TestParamInfo<TPreviewCase> &info)
{
    return std::string(info.param.Window) + (info.param.Dark ? "Dark" : "Light") + "x"
        + std::to_string(info.param.Scale);
}

class SharedWindowsOnX11Test : public TXvfbSuite<::testing::TestWithParam<TPreviewCase>>
{
protected:
    void TearDown() override
    {
        if (Preview.state() != QProcess::NotRunning) {
            Preview.kill();
            Preview.waitForFinished(3000);
        }
    }

    // Starts the preview and returns its logical size once it is on screen.
    QSize StartPreview(const TPreviewCase &c)
    {
        QProcessEnvironment environment = Session->Environment();
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(c.Scale));
        environment.insert(QStringLiteral("QT_FONT_DPI"), QStringLiteral("96"));
        Preview.setProcessEnvironment(environment);
        Preview.start(qEnvironmentVariable("CAPTURO_UI_PREVIEW"),
            {QString::fromLatin1(c.Window),
                c.Dark ? QStringLiteral("dark") : QStringLiteral("light")});
        if (!Preview.waitForStarted(5000) || !Preview.waitForReadyRead(15000))
            return {};
        const QStringList parts = QString::fromLatin1(Preview.readLine()).trimmed().split(u' ');
        if (parts.size() != 3 || parts.at(0) != QLatin1String("ready"))
            return {};
        return {parts.at(1).toInt(), parts.at(2).toInt()};
    }

    QSize DeviceSize(const QString &window) const
    {
        const QString info
            = Session->Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
        const QRegularExpression width(QStringLiteral("Width: (\\d+)"));
        const QRegularExpression height(QStringLiteral("Height: (\\d+)"));
        return {width.match(info).captured(1).toInt(), height.match(info).captured(1).toInt()};
    }

    QImage Capture(const QString &window, const TPreviewCase &c) const
    {
        QString folder = qEnvironmentVariable("CAPTURO_SCREENSHOT_DIR");
        if (folder.isEmpty())
            folder = QDir::currentPath() + QStringLiteral("/test-screenshots");
        QDir().mkpath(folder);
        Session->Run(QStringLiteral("import"),
            {QStringLiteral("-window"), QStringLiteral("root"),
                folder
                    + QStringLiteral("/%1-screen.png").arg(QString::fromStdString(CaseNameOf(c)))});
        const QString path
            = folder + QStringLiteral("/%1.png").arg(QString::fromStdString(CaseNameOf(c)));
        Session->Run(QStringLiteral("import"), {QStringLiteral("-window"), window, path});
        return QImage(path);
    }

    static std::string CaseNameOf(const TPreviewCase &c)
    {
        return std::string(c.Window) + (c.Dark ? "-dark" : "-light") + "-x"
            + std::to_string(c.Scale);
    }

    QProcess Preview;
};

TEST_P(SharedWindowsOnX11Test, LooksAndMeasuresAsDesigned)
{
    const TPreviewCase &c = GetParam();
    ASSERT_TRUE(Session && Session->IsRunning());
    const QSize logical = StartPreview(c);
    ASSERT_TRUE(logical.isValid()) << "the preview did not come up";
    const bool dialog = QLatin1String(c.Window) == QLatin1String("dialog");
    const QString window
        = Session->WaitForWindow(dialog ? QStringLiteral("^Error$") : QStringLiteral("^Capturo$"));
    ASSERT_FALSE(window.isEmpty());

    EXPECT_EQ(DeviceSize(window), logical * c.Scale) << "the window scales with the display";
    const TColorPalette palette = PaletteFor(c.Dark);
    const QImage shot = Capture(window, c);
    ASSERT_FALSE(shot.isNull());

    if (dialog) {
        // One line of text with an icon: the icon's 32 px, the button row and three margins.
        const int buttonHeight = logical.height() - 32 - 3 * 16;
        EXPECT_GE(buttonHeight, 30);
        EXPECT_EQ(shot.pixelColor(2 * c.Scale, 2 * c.Scale), palette.Background);
        return;
    }

    // The frame: 400 x 240 of content, the 40 px title and a 1 px border around both.
    EXPECT_EQ(logical, QSize(402, 282));
    EXPECT_EQ(shot.pixelColor(0, shot.height() / 2), palette.WindowBorder);
    EXPECT_EQ(shot.pixelColor(10 * c.Scale, 20 * c.Scale), palette.Chrome);
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() - 10 * c.Scale), palette.Background);

    // The maximise button (left of the close button) fills the work area.
    const int x = (logical.width() - 1 - 46 - 23) * c.Scale;
    const int y = 20 * c.Scale;
    Session->Run(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(x),
            QString::number(y), QStringLiteral("click"), QStringLiteral("1")});
    QSize maximized;
    for (int attempt = 0; attempt < 50 && maximized != QSize(1280, 800); ++attempt) {
        QThread::msleep(100);
        maximized = DeviceSize(window);
    }
    EXPECT_EQ(maximized, QSize(1280, 800));
}

INSTANTIATE_TEST_SUITE_P(Windows, SharedWindowsOnX11Test,
    ::testing::Values(TPreviewCase {"dialog", false, 1}, TPreviewCase {"dialog", true, 1},
        TPreviewCase {"dialog", false, 2}, TPreviewCase {"dialog", true, 2},
        TPreviewCase {"frame", false, 1}, TPreviewCase {"frame", true, 1},
        TPreviewCase {"frame", false, 2}, TPreviewCase {"frame", true, 2}),
    CaseName);

} // namespace
