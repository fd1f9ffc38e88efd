// SPDX-License-Identifier: MIT
#include "app/RedactCommand.h"

#include "support/CapturoRunner.h"
#include "support/PrivateUserFolders.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(RedactCommandTest, ReadsItsArguments)
{
    // Builds the list the way the program receives its arguments, with the program name as element
    // 0, so the switches under test start at index 1.
    const auto args = [](std::initializer_list<const char *> list) {
        QStringList arguments {QStringLiteral("capturo")};
        for (const char *argument : list)
            arguments.append(QString::fromLatin1(argument));
        return arguments;
    };
    QString error;
    const auto request
        = ParseRedactCommand(args({"--redact", "in.png", "-o", "out.png", "--json"}), error);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->Input, QStringLiteral("in.png"));
    EXPECT_EQ(request->Output, QStringLiteral("out.png"));
    EXPECT_TRUE(request->Json);
    // Without "-o", or with "-o" and no path after it, there is no output to write, so parsing is
    // refused.
    EXPECT_FALSE(ParseRedactCommand(args({"--redact", "in.png"}), error));
    EXPECT_FALSE(ParseRedactCommand(args({"--redact", "in.png", "-o"}), error));
    EXPECT_FALSE(
        ParseRedactCommand(args({"--redact", "in.png", "-o", "out.png", "--blur"}), error));
    // The refusal of an unknown switch carries its name in the error text, so the user sees which
    // argument was wrong.
    EXPECT_TRUE(error.contains(QStringLiteral("--blur")));
    // The check answers yes for a list holding "--redact" and no for one without it, even when
    // another switch such as "--frame" is present.
    EXPECT_TRUE(IsRedactCommand(args({"--redact", "x"})));
    EXPECT_FALSE(IsRedactCommand(args({"x"})));
    EXPECT_FALSE(IsRedactCommand(args({"--frame", "x"})));
}

// As the help says: a switch begins with "-" or "/", its letter case does not matter, and it
// may stand anywhere.
TEST(RedactCommandTest, TakesSwitchesInAnyCaseAndOrder)
{
    // Upper-case switches, with "--JSON" and "-O out.png" placed before "--Redact": the test fails
    // if the parser depends on position or on exact case.
    QStringList arguments {QStringLiteral("capturo"), QStringLiteral("--JSON"),
        QStringLiteral("-O"), QStringLiteral("out.png"), QStringLiteral("--Redact"),
        QStringLiteral("in.png")};
    EXPECT_TRUE(IsRedactCommand(arguments));
    QString error;
    const auto request = ParseRedactCommand(arguments, error);
    // On failure, the parser's own reason is printed next to the assertion.
    ASSERT_TRUE(request) << error.toStdString();
    EXPECT_EQ(request->Input, QStringLiteral("in.png"));
    EXPECT_EQ(request->Output, QStringLiteral("out.png"));
    EXPECT_TRUE(request->Json);
}

// Fixture that runs the built program as a child process against a picture written into a fresh
// temporary folder.
class RedactCommandRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Folder.isValid());
        // Every test here starts the real binary, so an unknown binary path stops the test at once
        // with the name of the variable to set.
        ASSERT_FALSE(TCapturoRunner::Binary().isEmpty()) << "CAPTURO_BINARY is not set";
        // The 640x120 picture has two lines of text: the first, at baseline 40, holds an address;
        // the second, at baseline 90, holds none and must come out unchanged.
        QImage picture(640, 120, QImage::Format_RGB32);
        picture.fill(QColor(0xf4, 0xf6, 0xf8));
        QPainter painter(&picture);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(16);
        painter.setFont(font);
        painter.setPen(QColor(0x20, 0x20, 0x20));
        painter.drawText(20, 40, QStringLiteral("Write to anna.berg@example.com today"));
        painter.drawText(20, 90, QStringLiteral("The meeting is on Tuesday"));
        // tightBoundingRect is measured from the text origin on the baseline, so it is moved right
        // by 20 plus the advance of "Write to ", and down by 40; a rectangle with top -12 ends up
        // at y=28.
        Email = QFontMetrics(font)
                    .tightBoundingRect(QStringLiteral("anna.berg@example.com"))
                    .translated(
                        20 + QFontMetrics(font).horizontalAdvance(QStringLiteral("Write to ")), 40);
        // Painting is ended before the picture is saved and kept.
        painter.end();
        ASSERT_TRUE(picture.save(Path("in.png")));
        // The in-memory copy is what the untouched lower half of the output is compared against.
        Input = picture;
    }

    QString Path(const char *name) const { return Folder.filePath(QString::fromLatin1(name)); }

    // Runs the program as a script would: no display at all.
    int Run(const QStringList &arguments, QByteArray *output = nullptr, QString *errors = nullptr,
        const QString &models = QString())
    {
        QProcess process;
        // The child inherits everything except the display variables and any platform choice, so
        // it runs with no display available.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        // An empty models argument leaves TESSDATA_PREFIX as inherited; otherwise the recognizer
        // looks for its models in the given folder.
        if (!models.isEmpty())
            environment.insert(QStringLiteral("TESSDATA_PREFIX"), models);
        process.setProcessEnvironment(environment);
        process.start(Program, arguments);
        // A child that has not finished after 150 seconds gives -1 instead of blocking the suite.
        if (!process.waitForFinished(150000))
            return -1;
        if (output)
            *output = process.readAllStandardOutput();
        if (errors)
            *errors = QString::fromLocal8Bit(process.readAllStandardError());
        // A crash gives -2, so it is told apart from the statuses 0 to 3 these tests expect.
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    }

    QTemporaryDir Folder;
    TPrivateUserFolders Private {Folder.path()};
    QString Program = TCapturoRunner::Binary();
    QImage Input;
    // Where the address was drawn, in image coordinates; set by SetUp.
    QRect Email;
};

TEST_F(RedactCommandRunTest, CoversTheAddressWithItsAverageAndReportsWhere)
{
    QByteArray output;
    ASSERT_EQ(Run({QStringLiteral("--redact"), Path("in.png"), QStringLiteral("-o"),
                      Path("out.png"), QStringLiteral("--json")},
                  &output),
        0);
    const QJsonObject json = QJsonDocument::fromJson(output).object();
    EXPECT_TRUE(json.value(QStringLiteral("text_found")).toBool());
    const QJsonArray regions = json.value(QStringLiteral("regions")).toArray();
    ASSERT_EQ(regions.size(), 1) << output.toStdString();
    // Each region is an array of four numbers, read as x, y, width and height; the drawn address
    // must lie wholly inside it.
    const QJsonArray r = regions.at(0).toArray();
    const QRect region(r.at(0).toInt(), r.at(1).toInt(), r.at(2).toInt(), r.at(3).toInt());
    EXPECT_TRUE(region.contains(Email)) << output.toStdString();

    // One flat colour over the address, the rest untouched.
    const QImage result(Path("out.png"));
    ASSERT_EQ(result.size(), Input.size());
    // The top-left pixel sets the reference colour, and every pixel of the region must match it.
    const QRgb fill = result.pixel(region.topLeft());
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            ASSERT_EQ(result.pixel(x, y), fill) << x << "," << y;
    // Rows 60 to 119 hold only the second line of text; both sides are brought to one pixel
    // format, so the comparison looks only at the pixels.
    EXPECT_EQ(
        result.copy(0, 60, 640, 60), Input.copy(0, 60, 640, 60).convertToFormat(result.format()));

    // Without --json nothing is printed.
    ASSERT_EQ(
        Run({QStringLiteral("--redact"), Path("in.png"), QStringLiteral("-o"), Path("out2.png")},
            &output),
        0);
    // The same buffer is reused, so it is empty only if the second run printed nothing on standard
    // output.
    EXPECT_TRUE(output.isEmpty());
}

TEST_F(RedactCommandRunTest, ErrorsExitWithTheirStatus)
{
    // An existing output file holding "old"; the missing-input case and the failed-scan case both
    // target it, and neither may change it.
    QFile existing(Path("kept.png"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("old");
    existing.close();
    // An empty folder given as the models folder, so the scan cannot run.
    QTemporaryDir noModels;
    struct TCase
    {
        QStringList Arguments;
        int Status;
        QString Models;
    };
    const QString redact = QStringLiteral("--redact"), o = QStringLiteral("-o");
    // Status 1 for a picture that cannot be read or written, 2 for a missing "-o" or an output
    // ending in .txt, and 3 for a scan that cannot run.
    const TCase cases[] = {
        {{redact, Path("missing.png"), o, Path("kept.png")}, 1, {}},
        {{redact, Path("in.png"), o, Folder.filePath(QStringLiteral("no/such/folder/out.png"))}, 1,
            {}},
        {{redact, Path("in.png")}, 2, {}},
        {{redact, Path("in.png"), o, Path("out.txt")}, 2, {}},
        {{redact, Path("in.png"), o, Path("kept.png")}, 3, noModels.path()},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Arguments.join(u' ').toStdString());
        QString errors;
        EXPECT_EQ(Run(c.Arguments, nullptr, &errors, c.Models), c.Status);
        // Every failure is reported on standard error with the "capturo: " prefix.
        EXPECT_TRUE(errors.contains(QStringLiteral("capturo: "))) << errors.toStdString();
    }
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("old")) << "nothing written from a failed scan";
}

// The recognizer's module is loaded by the first scan; a program without it fails the scan and
// says which file is missing, never "nothing found".
TEST_F(RedactCommandRunTest, AMissingRecognizerFailsTheScanAndNamesItsFile)
{
    // The copied program sits in a folder of its own, with no recognizer module next to it.
    ASSERT_TRUE(QDir(Folder.path()).mkdir(QStringLiteral("alone")));
    // Program is a fixture field, so Run starts this copy for this test only.
    Program = Folder.filePath(QStringLiteral("alone/capturo"));
    ASSERT_TRUE(QFile::copy(TCapturoRunner::Binary(), Program));
    QString errors;
    EXPECT_EQ(Run({QStringLiteral("--redact"), Path("in.png"), QStringLiteral("-o"), Path("out.png")}, nullptr,
                  &errors),
        3);
    EXPECT_TRUE(errors.contains(QStringLiteral("capturo-ocr.so"))) << errors.toStdString();
    // A scan that failed leaves no output file behind.
    EXPECT_FALSE(QFile::exists(Path("out.png")));
}

// A switch before "--redact" must not make the program start its window instead.
TEST_F(RedactCommandRunTest, RunsWhenAnotherSwitchComesFirst)
{
    QString errors;
    // Status 1 with the read error shows that the redact path ran even though "--json" came first;
    // the message holds the path and the file error's text.
    EXPECT_EQ(Run({QStringLiteral("--json"), QStringLiteral("--REDACT"), Path("missing.png"),
                      QStringLiteral("-o"), Path("out.png")},
                  nullptr, &errors),
        1);
    EXPECT_TRUE(errors.contains(QStringLiteral("cannot read the picture ") + Path("missing.png")
        + QStringLiteral(": The file does not exist.")))
        << errors.toStdString();
}

} // namespace
