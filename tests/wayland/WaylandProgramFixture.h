// SPDX-License-Identifier: MIT
#pragma once

#include "support/CapturoRunner.h"
#include "support/QtWait.h"
#include "support/WaylandDesktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

// A folder the desktop's user may write into.
inline QString SharedSubfolder(const TWaylandDesktop &desktop, const QString &name)
{
    const QString path = QDir(desktop.SharedFolder()).filePath(name);
    QDir().mkpath(path);
    ::chmod(QFile::encodeName(path).constData(), 0777);
    return path;
}

// Where xdg-desktop-portal-wlr writes every screenshot.
inline const QString PortalFile = QStringLiteral("/tmp/out.png");

// A headless Wayland desktop per test with the program copied where its user may run it, and
// settings that save every capture as it was taken; the parameter is the output's scale.
class WaylandCaptureTest : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(TCapturoRunner::Binary().isEmpty()) << "CAPTURO_BINARY is not set";
        RemoveLeftBlocker();
        ASSERT_TRUE(StartDesktop()) << Desktop.Error().toStdString();
        Home = SharedSubfolder(Desktop, QStringLiteral("home"));
        Saves = SharedSubfolder(Desktop, QStringLiteral("saves"));
        WriteSettings();
        ASSERT_FALSE(HasFatalFailure());
        // The desktop's user may not reach the build tree (a clone in root's home): the program
        // and the leak suppressions it reads are copied where it can.
        const QString bin = SharedSubfolder(Desktop, QStringLiteral("bin"));
        Program = ShareProgram(TCapturoRunner::Binary());
        ASSERT_FALSE(Program.isEmpty());
        const QString suppressions = SuppressionsFile();
        if (!suppressions.isEmpty()) {
            Suppressions = bin + QStringLiteral("/lsan.supp");
            ASSERT_TRUE(QFile::copy(suppressions, Suppressions));
            ::chmod(QFile::encodeName(Suppressions).constData(), 0644);
        }
    }

    // A copy of the program at Source that the desktop's user may run; empty when it failed.
    QString ShareProgram(const QString &source) const
    {
        const QString copy = SharedSubfolder(Desktop, QStringLiteral("bin")) + u'/' + QFileInfo(source).fileName();
        if (!QFile::copy(source, copy))
            return {};
        ::chmod(QFile::encodeName(copy).constData(), 0755);
        return copy;
    }

    virtual bool StartDesktop() { return Desktop.Start(QSize(640, 400), GetParam()); }

    // The settings the program starts with: Extra lines on top of saving every capture as it was
    // taken, without a frame around it and with nothing cropped away.
    void WriteSettings(const QString &extra = {})
    {
        const QString config = SharedSubfolder(Desktop, QStringLiteral("home/.config/Capturo"));
        QFile settings(config + QStringLiteral("/Capturo.dat"));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
        settings.write(QStringLiteral("[Settings]\nScreenshotSaveDirectory=%1/\nScreenshotDefaultApplyBackground=0\n"
                                      "ScreenshotDefaultAutoCrop=0\n%2")
                           .arg(Saves, extra)
                           .toUtf8());
        settings.close();
        ::chmod(QFile::encodeName(settings.fileName()).constData(), 0666);
    }

    // The empty file of nobody's that the refusal test puts in the portal's way, if a test that
    // crashed left it behind: the desktop would not start with it there.
    static void RemoveLeftBlocker()
    {
        const QByteArray path = QFile::encodeName(PortalFile);
        struct stat info {};
        if (::lstat(path.constData(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == 65534 && info.st_size == 0)
            ::unlink(path.constData());
    }

    // The suppressions file LSAN_OPTIONS names, if any.
    static QString SuppressionsFile()
    {
        for (const QString &option : qEnvironmentVariable("LSAN_OPTIONS").split(u':'))
            if (option.startsWith(QStringLiteral("suppressions=")))
                return option.mid(13);
        return {};
    }

    void TearDown() override
    {
        if (Running) {
            Running->terminate();
            if (!Running->waitForFinished(30000))
                Running->kill();
            Running->waitForFinished(5000);
        }
    }

    QStringList ProgramEnvironment() const
    {
        return {QStringLiteral("HOME=") + Home, QStringLiteral("XDG_CONFIG_HOME=") + Home + QStringLiteral("/.config"),
            QStringLiteral("ASAN_OPTIONS=") + qEnvironmentVariable("ASAN_OPTIONS"),
            QStringLiteral("LSAN_OPTIONS=")
                + QString(qEnvironmentVariable("LSAN_OPTIONS")).replace(SuppressionsFile(), Suppressions),
            QStringLiteral("UBSAN_OPTIONS=") + qEnvironmentVariable("UBSAN_OPTIONS")};
    }

    QStringList SavedFiles() const { return QDir(Saves).entryList({QStringLiteral("*.png")}, QDir::Files); }

    // A resident Capturo, then CaptureSwitch handed over to it, as a desktop shortcut does.
    void RequestCapture(const QString &captureSwitch)
    {
        Running = Desktop.Start(Program, {QStringLiteral("-tray")}, ProgramEnvironment());
        const QString channel = Desktop.Variable(QStringLiteral("XDG_RUNTIME_DIR"))
            + QStringLiteral("/Seekora.Orvane.IPC/Capturo.OpenImage");
        ASSERT_TRUE(WaitUntil([&] { return QFile::exists(channel); }, 60000)) << "the program listens";
        ASSERT_EQ(Desktop.Run(QStringLiteral("env"), ProgramEnvironment() + QStringList {Program, captureSwitch}), 0);
    }

    TWaylandDesktop Desktop;
    QString Home;
    QString Saves;
    QString Program; // the copy the desktop's user runs
    QString Suppressions;
    std::unique_ptr<QProcess> Running;
};
