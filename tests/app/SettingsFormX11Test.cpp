// SPDX-License-Identifier: MIT
// The settings dialog of a real capturo process on a private X server: opened from the settings
// tile, changed with the pointer and the keyboard, and read back from the settings file.
#include "EditorX11Fixture.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

class SettingsFormX11Test : public TEditorX11Fixture
{
protected:
    // The settings file's text, once it holds Expected.
    bool SettingsFileHolds(const QString &expected) const
    {
        const QString path = Session->ConfigFolder() + QStringLiteral("/Capturo/Capturo.dat");
        return WaitFor([&] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) && QString::fromUtf8(file.readAll()).contains(expected);
        });
    }

    QString OpenSettings()
    {
        Runner->Start({QStringLiteral("-LightMode")});
        const QString main = Session->WaitForWindow(QStringLiteral("^Capturo$"));
        if (main.isEmpty() || !Session->WaitForOpaque(main))
            return {};
        // The settings tile: the lower right of the four.
        Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), main, QStringLiteral("288"),
            QStringLiteral("340"), QStringLiteral("click"), QStringLiteral("1")});
        return Session->WaitForWindow(QStringLiteral("^Settings$"));
    }
};

TEST_F(SettingsFormX11Test, AChangedSettingIsSavedToTheSettingsFile)
{
    UseSettings(QStringLiteral("NoWatermark=0\n"));
    Editor = OpenSettings();
    ASSERT_FALSE(Editor.isEmpty()) << "the dialog opens";
    // "Disable watermark", the second switch of the General page, then Save settings.
    ClickAt(QPoint(104, 126));
    ClickAt(QPoint(557, 612));
    EXPECT_TRUE(SettingsFileHolds(QStringLiteral("NoWatermark=1")));
    EXPECT_TRUE(WaitFor([&] {
        return !Session->VisibleWindows(QStringLiteral("capturo")).contains(Editor);
    })) << "Save closes the dialog";
}

TEST_F(SettingsFormX11Test, ATypedFolderIsStoredAndABadDelayIsRefused)
{
    Editor = OpenSettings();
    ASSERT_FALSE(Editor.isEmpty());
    const QString folder = Session->HomeFolder() + QStringLiteral("/Typed shots");
    // The save folder field: select what it holds and type over it.
    ClickAt(QPoint(300, 333));
    Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")});
    Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), folder});

    // The delay of the free-size capture, chosen and emptied: Save refuses with a message.
    ClickAt(QPoint(160, 62)); // Screenshot defaults
    ClickAt(QPoint(60, 201)); // "Capture the screenshot with a delay"
    ClickAt(QPoint(70, 226)); // its delay field, shown under it
    Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a"), QStringLiteral("BackSpace"), QStringLiteral("0")});
    const QStringList before = Session->VisibleWindows(QStringLiteral("capturo"));
    ClickAt(QPoint(557, 612));
    const QString message = Session->WaitForNewWindow(QStringLiteral("capturo"), before);
    ASSERT_FALSE(message.isEmpty()) << "the delay is refused";
    Xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    ASSERT_TRUE(WaitFor([&] { return !Session->VisibleWindows(QStringLiteral("capturo")).contains(message); }));

    // Mended: the delay field has the keyboard again.
    Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a"), QStringLiteral("7")});
    ClickAt(QPoint(557, 612));
    EXPECT_TRUE(SettingsFileHolds(QStringLiteral("FreeCaptureDelay=7")));
    EXPECT_TRUE(SettingsFileHolds(QStringLiteral("Typed shots")));
    EXPECT_TRUE(QFileInfo(folder).isDir()) << "the new folder is made";
}

} // namespace
