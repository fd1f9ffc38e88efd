// SPDX-License-Identifier: MIT
// "capturo --frame": the command line, and the real program run without a display.
#include "app/FrameCommand.h"
#include "support/CapturoRunner.h"
#include "support/PrivateUserFolders.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QStringList Line(std::initializer_list<const char *> words)
{
    QStringList line {QStringLiteral("capturo")};
    for (const char *word : words)
        line.append(QString::fromLatin1(word));
    return line;
}

TEST(FrameCommandTest, ReadsItsOptionsAndRefusesWhatItCannotUse)
{
    QString error;
    const auto request = ParseFrameCommand(
        Line({"--frame", "in.png", "-o", "out.jpg", "--background", "2", "--shadow", "0"}), error);
    ASSERT_TRUE(request) << error.toStdString();
    EXPECT_EQ(request->Input, QStringLiteral("in.png"));
    EXPECT_EQ(request->Output, QStringLiteral("out.jpg"));
    EXPECT_EQ(request->BackgroundIndex, 2);
    EXPECT_EQ(request->ShadowSize, 0);
    EXPECT_FALSE(request->BorderWidth);

    const std::initializer_list<const char *> refused[] = {
        {"--frame", "in.png"},
        {"--frame", "in.png", "-o"},
        {"--frame", "in.png", "-o", "out.png", "--background", "21"},
        {"--frame", "in.png", "-o", "out.png", "--shadow", "-1"},
        {"--frame", "in.png", "-o", "out.png", "--corner-radius", "round"},
        {"--frame", "in.png", "-o", "out.png", "--sparkle"},
    };
    for (const auto &words : refused) {
        const QStringList line = Line(words);
        SCOPED_TRACE(line.join(u' ').toStdString());
        EXPECT_FALSE(ParseFrameCommand(line, error));
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_TRUE(IsFrameCommand(Line({"--frame", "x"})));
    EXPECT_FALSE(IsFrameCommand(Line({"x.png", "--frame"})));
}

class FrameCommandRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Folder.isValid());
        ASSERT_FALSE(TCapturoRunner::Binary().isEmpty()) << "CAPTURO_BINARY is not set";
        // Corners of four colours: nothing is cropped, so the frame's size is known.
        Input = QImage(200, 120, QImage::Format_RGB32);
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 200; ++x)
                Input.setPixel(x, y, qRgb(x, y * 2, (x + y) % 256));
        ASSERT_TRUE(Input.save(Path("in.png")));
    }

    QString Path(const char *name) const { return Folder.filePath(QString::fromLatin1(name)); }

    // Runs the program as a script would: no display at all.
    int Run(const QStringList &arguments, QString *errors = nullptr)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        process.setProcessEnvironment(environment);
        process.start(TCapturoRunner::Binary(), arguments);
        if (!process.waitForFinished(30000))
            return -1;
        if (errors)
            *errors = QString::fromLocal8Bit(process.readAllStandardError());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    }

    QTemporaryDir Folder;
    TPrivateUserFolders Private {Folder.path()};
    QImage Input;
};

TEST_F(FrameCommandRunTest, FramesThePictureWithTheDefaultsAndKeepsItsPixels)
{
    ASSERT_EQ(Run({QStringLiteral("--frame"), Path("in.png"), QStringLiteral("-o"), Path("out.png")}),
        0);
    const QImage framed(Path("out.png"));
    const int spacing = 30 + 3; // the default band and border
    ASSERT_EQ(framed.size(), Input.size() + QSize(2 * spacing, 2 * spacing));
    EXPECT_EQ(framed.copy(QRect(QPoint(spacing, spacing), Input.size()))
                  .convertToFormat(QImage::Format_RGB32),
        Input)
        << "the picture sits in the frame pixel for pixel";
}

TEST_F(FrameCommandRunTest, EveryBackgroundFramesThePictureUnchanged)
{
    const int spacing = 30 + 3;
    for (int index = 0; index <= 20; ++index) {
        SCOPED_TRACE(index);
        ASSERT_EQ(Run({QStringLiteral("--frame"), Path("in.png"), QStringLiteral("-o"),
                      Path("out.png"), QStringLiteral("--background"), QString::number(index)}),
            0);
        const QImage framed(Path("out.png"));
        ASSERT_EQ(framed.size(), Input.size() + QSize(2 * spacing, 2 * spacing));
        EXPECT_EQ(framed.copy(QRect(QPoint(spacing, spacing), Input.size()))
                      .convertToFormat(QImage::Format_RGB32),
            Input);
        EXPECT_EQ(qAlpha(framed.pixel(0, 0)), 255);
    }
}

TEST_F(FrameCommandRunTest, FramedPicturesStayThePicturesFramedBefore)
{
    // Each fixture is what the frame command wrote for its input before the command was made
    // faster (another PNG writer, fewer copies of the picture): the decoded pixels must not
    // change. A band of 20 pixels has no watermark, so the fixtures hold no text.
    const QString data = QStringLiteral(CAPTURO_FRAME_FIXTURES);
    const QStringList options {QStringLiteral("--background-width"), QStringLiteral("20"),
        QStringLiteral("--border-width"), QStringLiteral("5"), QStringLiteral("--corner-radius"),
        QStringLiteral("4"), QStringLiteral("--shadow"), QStringLiteral("6")};
    for (const char *input : {"gradient", "bordered"}) {
        for (int background : {1, 7, 16, 18, 20}) {
            const QString name = QStringLiteral("%1-%2").arg(QLatin1String(input)).arg(background);
            SCOPED_TRACE(name.toStdString());
            const QString output = Folder.filePath(name + QStringLiteral(".png"));
            ASSERT_EQ(Run(QStringList {QStringLiteral("--frame"),
                              data + u'/' + QLatin1String(input) + QStringLiteral(".png"),
                              QStringLiteral("-o"), output, QStringLiteral("--background"),
                              QString::number(background)}
                          + options),
                0);
            const QImage expected(
                data + QStringLiteral("/framed-") + name + QStringLiteral(".png"));
            ASSERT_FALSE(expected.isNull());
            const QImage framed(output);
            ASSERT_EQ(framed.size(), expected.size());
            EXPECT_TRUE(framed.convertToFormat(QImage::Format_ARGB32)
                == expected.convertToFormat(QImage::Format_ARGB32));
        }
    }
}

TEST_F(FrameCommandRunTest, OptionsChangeTheFrameForOneRun)
{
    struct TCase
    {
        QStringList Options;
        int Spacing;
        QRgb Corner; // 0: not checked
    };
    const TCase cases[] = {
        {{QStringLiteral("--background-width"), QStringLiteral("0"),
             QStringLiteral("--border-width"), QStringLiteral("0")},
            0, 0},
        {{QStringLiteral("--background"), QStringLiteral("2"), QStringLiteral("--background-width"),
             QStringLiteral("40")},
            43, qRgb(255, 255, 255)},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Options.join(u' ').toStdString());
        QStringList arguments {
            QStringLiteral("--frame"), Path("in.png"), QStringLiteral("-o"), Path("out.png")};
        ASSERT_EQ(Run(arguments + c.Options), 0);
        const QImage framed(Path("out.png"));
        EXPECT_EQ(framed.size(), Input.size() + QSize(2 * c.Spacing, 2 * c.Spacing));
        if (c.Corner) {
            EXPECT_EQ(framed.pixel(1, 1) | 0xFF000000, c.Corner);
        }
    }
}

TEST_F(FrameCommandRunTest, ErrorsExitWithTheirStatusAndKeepAnExistingOutput)
{
    QFile existing(Path("kept.png"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("old");
    existing.close();
    ASSERT_TRUE(QFile(Path("notes.txt")).open(QIODevice::WriteOnly));
    struct TCase
    {
        QStringList Arguments;
        int Status;
    };
    const TCase cases[] = {
        {{QStringLiteral("--frame"), Path("missing.png"), QStringLiteral("-o"), Path("kept.png")},
            1},
        {{QStringLiteral("--frame"), Path("notes.txt"), QStringLiteral("-o"), Path("kept.png")}, 1},
        {{QStringLiteral("--frame"), Path("in.png"), QStringLiteral("-o"),
             Folder.filePath(QStringLiteral("no/such/folder/out.png"))},
            1},
        {{QStringLiteral("--frame"), Path("in.png"), QStringLiteral("-o"), Path("out.xyz")}, 1},
        {{QStringLiteral("--frame"), Path("in.png")}, 2},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Arguments.join(u' ').toStdString());
        QString errors;
        EXPECT_EQ(Run(c.Arguments, &errors), c.Status);
        EXPECT_TRUE(errors.contains(QStringLiteral("capturo: "))) << errors.toStdString();
    }
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("old"));
    EXPECT_FALSE(QFile::exists(Path("out.xyz")));
}

} // namespace
