// SPDX-License-Identifier: MIT
// "capturo --frame": the command line, and the real program run without a display.
#include "app/FrameCommand.h"
#include "app/SettingsStore.h"
#include "foundation/ProductBranding.h"
#include "support/CapturoRunner.h"
#include "support/PngChunks.h"
#include "support/PrivateUserFolders.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Puts "capturo" first as the program's own name and converts each word from Latin-1.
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
    // The result converts to false on refusal, with the reason left in error.
    const auto request = ParseFrameCommand(
        Line({"--frame", "in.png", "-o", "out.jpg", "--background", "2", "--shadow", "0"}), error);
    ASSERT_TRUE(request) << error.toStdString();
    EXPECT_EQ(request->Input, QStringLiteral("in.png"));
    EXPECT_EQ(request->Output, QStringLiteral("out.jpg"));
    EXPECT_EQ(request->BackgroundIndex, 2);
    EXPECT_EQ(request->ShadowSize, 0);
    // No "--border-width" was given, so BorderWidth holds no value rather than a width.
    EXPECT_FALSE(request->BorderWidth);

    // Refused lines: no "-o", "-o" without a file, background 21 (the run tests accept 0 to 20), a
    // negative shadow, a corner radius that is not a number, and an unknown switch.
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
        // Every refusal must also say why.
        EXPECT_FALSE(error.isEmpty());
    }
    // IsFrameCommand depends on "--frame" being present. A plain file name or another command is
    // not a frame command.
    EXPECT_TRUE(IsFrameCommand(Line({"--frame", "x"})));
    EXPECT_FALSE(IsFrameCommand(Line({"x.png"})));
    EXPECT_FALSE(IsFrameCommand(Line({"--redact", "x.png"})));
}

// As the help says: a switch begins with "-" or "/", its letter case does not matter, and it
// may stand anywhere.
TEST(FrameCommandTest, TakesSwitchesInAnyCaseAndOrder)
{
    QString error;
    // The switches mix letter cases and both prefixes ("-", "--", "/-"), and "--frame" stands in
    // the middle.
    const auto request = ParseFrameCommand(Line({"--No-Watermark", "-O", "out.png", "--Shadow", "0",
                                               "--FRAME", "in.png", "/-background", "2"}),
        error);
    ASSERT_TRUE(request) << error.toStdString();
    EXPECT_EQ(request->Input, QStringLiteral("in.png"));
    EXPECT_EQ(request->Output, QStringLiteral("out.png"));
    EXPECT_EQ(request->ShadowSize, 0);
    EXPECT_EQ(request->BackgroundIndex, 2);
    EXPECT_TRUE(request->NoWatermark);
    // Without "--no-watermark" the flag is false. The parse result is used directly because this
    // line is valid.
    EXPECT_FALSE(
        ParseFrameCommand(Line({"--frame", "in.png", "-o", "out.png"}), error)->NoWatermark);
    for (const auto &words : {Line({"--FRAME", "x"}), Line({"--no-watermark", "--Frame", "x"}),
             Line({"/-frame", "x"})}) {
        SCOPED_TRACE(words.join(u' ').toStdString());
        EXPECT_TRUE(IsFrameCommand(words));
    }
}

class FrameCommandRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Folder.isValid());
        // Binary comes from the CAPTURO_BINARY environment variable. Without it no run test can
        // start the program.
        ASSERT_FALSE(TCapturoRunner::Binary().isEmpty()) << "CAPTURO_BINARY is not set";
        // Corners of four colours: nothing is cropped, so the frame's size is known.
        Input = QImage(200, 120, QImage::Format_RGB32);
        // The channels x, 2y and (x + y) % 256 stay within 0 to 255. For example, pixel (199, 119)
        // has the values 199, 238 and 62. This makes neighbouring pixels differ, so a shifted or
        // cropped copy cannot compare equal.
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 200; ++x)
                Input.setPixel(x, y, qRgb(x, y * 2, (x + y) % 256));
        ASSERT_TRUE(Input.save(Path("in.png")));
    }

    QString Path(const char *name) const { return Folder.filePath(QString::fromLatin1(name)); }

    // The user's settings as the program run by Run() reads them.
    void SaveSettings(const TWindowsSettings &settings) const
    {
        // Written under config/Capturo/ in the folder that Run passes as XDG_CONFIG_HOME, so the
        // child process reads these settings.
        TSettingsStore(Path("config/Capturo/"), ikInstalled, false).SaveSettingsFile(settings);
    }

    // Runs the program as a script would: no display at all.
    int Run(const QStringList &arguments, QString *errors = nullptr)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Path("config"));
        // Display variables are removed, and QT_QPA_PLATFORM with them, so no platform choice from
        // the test's own environment reaches the child.
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        process.setProcessEnvironment(environment);
        process.start(TCapturoRunner::Binary(), arguments);
        // Returns -1 if the program has not finished within 30 seconds, -2 if it did not exit
        // normally, and otherwise its exit code.
        if (!process.waitForFinished(30000))
            return -1;
        // Standard error is read only when the caller asks for it.
        if (errors)
            *errors = QString::fromLocal8Bit(process.readAllStandardError());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    }

    QTemporaryDir Folder;
    // Declared after Folder, so it is built from the folder's path after the folder exists.
    TPrivateUserFolders Private {Folder.path()};
    QImage Input;
};

TEST_F(FrameCommandRunTest, FramesThePictureWithTheDefaultsAndKeepsItsPixels)
{
    // The same picture as many programs write it: sRGB stated as gamma 1/2.2 and sRGB's
    // primaries, which must not send it through a colour conversion.
    QFile plain(Path("in.png"));
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    QFile tagged(Path("tagged.png"));
    ASSERT_TRUE(tagged.open(QIODevice::WriteOnly));
    // The extra chunks go right after the PNG header of the same file's bytes, so tagged.png has
    // exactly the pixels of in.png.
    tagged.write(PngWithChunksAfterHeader(plain.readAll(),
        PngChunk("gAMA", QByteArray::fromHex("0000b18f"))
            + PngChunk("cHRM",
                QByteArray::fromHex("00007a26000080840000fa00000080e8000075300000ea6000003a98"
                                    "00001770"))));
    tagged.close();
    // Both inputs must give the same frame size and an identical inner picture.
    for (const char *input : {"in.png", "tagged.png"}) {
        SCOPED_TRACE(input);
        ASSERT_EQ(
            Run({QStringLiteral("--frame"), Path(input), QStringLiteral("-o"), Path("out.png")}),
            0);
        const QImage framed(Path("out.png"));
        const int spacing = 30 + 3; // the default band and border
        // With the 200 by 120 input, the expected size is 266 by 186.
        ASSERT_EQ(framed.size(), Input.size() + QSize(2 * spacing, 2 * spacing));
        // The inner picture is cut at the band plus border and converted to RGB32, so the output's
        // pixel format does not affect the comparison.
        EXPECT_EQ(framed.copy(QRect(QPoint(spacing, spacing), Input.size()))
                      .convertToFormat(QImage::Format_RGB32),
            Input)
            << "the picture sits in the frame pixel for pixel";
    }
}

TEST_F(FrameCommandRunTest, EveryBackgroundFramesThePictureUnchanged)
{
    const int spacing = 30 + 3;
    // Backgrounds 0 through 20 inclusive, the whole range the parser accepts.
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
        // The top-left corner must be fully opaque with every background.
        EXPECT_EQ(qAlpha(framed.pixel(0, 0)), 255);
    }
}

TEST_F(FrameCommandRunTest, FramedPicturesStayThePicturesFramedBefore)
{
    // Each fixture is what the frame command wrote for its input before the command was made
    // faster (another PNG writer, fewer copies of the picture): the decoded pixels must not
    // change. A band of 20 pixels has no watermark, so the fixtures hold no text.
    const QString data = QStringLiteral(CAPTURO_FRAME_FIXTURES);
    // Fixed widths, radius and shadow, so each output must match its fixture's size exactly.
    const QStringList options {QStringLiteral("--background-width"), QStringLiteral("20"),
        QStringLiteral("--border-width"), QStringLiteral("5"), QStringLiteral("--corner-radius"),
        QStringLiteral("4"), QStringLiteral("--shadow"), QStringLiteral("6")};
    for (const char *input : {"gradient", "bordered"}) {
        for (int background : {1, 7, 16, 18, 20}) {
            // For example "gradient-7", which is compared with "framed-gradient-7.png".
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
            // Both are converted to ARGB32 so that decoded pixels are compared, not the file bytes
            // or the stored format.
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
    // Zero band and border give an output the input's size. Background 2 with a band of 40 gives
    // 40 + 3 = 43 on each side and a white corner.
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
            // OR-ing in 0xFF000000 forces full alpha, so only the colour is compared.
            EXPECT_EQ(framed.pixel(1, 1) | 0xFF000000, c.Corner);
        }
    }
}

TEST_F(FrameCommandRunTest, ErrorsExitWithTheirStatusAndKeepAnExistingOutput)
{
    // Framed, a picture this wide is beyond what JPEG (65,500) and WebP (16,383) can hold: the
    // input is good, and the write itself fails.
    QImage wide(65501, 2, QImage::Format_RGB32);
    wide.fill(QColor(10, 120, 200));
    ASSERT_TRUE(wide.save(Path("wide.png")));
    // These files exist beforehand with "old" in them, so a failed write can be shown to leave
    // them as they were.
    for (const char *kept : {"kept.jpg", "kept.webp"}) {
        QFile existing(Path(kept));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("old");
    }
    struct TCase
    {
        QStringList Arguments;
        int Status;
        QString Says;
    };
    const QString frame = QStringLiteral("--frame"), o = QStringLiteral("-o");
    // Status 1 is expected for a failed write or a missing folder. Status 2 is expected for an
    // unknown output extension and for a missing "-o". Both kinds of message begin with "capturo:
    // ".
    const TCase cases[] = {
        {{frame, Path("wide.png"), o, Path("kept.jpg")}, 1, QStringLiteral("cannot write")},
        {{frame, Path("wide.png"), o, Path("kept.webp")}, 1, QStringLiteral("cannot write")},
        {{frame, Path("in.png"), o, Folder.filePath(QStringLiteral("no/such/folder/out.png"))}, 1,
            QStringLiteral("cannot write")},
        {{frame, Path("in.png"), o, Path("out.xyz")}, 2, QStringLiteral("cannot write")},
        {{frame, Path("in.png")}, 2, QStringLiteral("usage")},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Arguments.join(u' ').toStdString());
        QString errors;
        EXPECT_EQ(Run(c.Arguments, &errors), c.Status);
        EXPECT_TRUE(errors.contains(QStringLiteral("capturo: ") + c.Says)) << errors.toStdString();
    }
    for (const char *kept : {"kept.jpg", "kept.webp"}) {
        QFile existing(Path(kept));
        ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
        EXPECT_EQ(existing.readAll(), QByteArray("old")) << kept;
    }
    // The unsupported output is never created.
    EXPECT_FALSE(QFile::exists(Path("out.xyz")));
}

TEST_F(FrameCommandRunTest, SaysWhyThePictureCannotBeRead)
{
    // Writes the bytes and returns the file's path for the case table.
    const auto write = [this](const char *name, const QByteArray &bytes) {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return Path(name);
    };
    // A real JPEG of the input is encoded in memory, and its first half becomes the truncated
    // file.
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(Input.save(&buffer, "JPEG"));
    }
    const struct
    {
        QString Input;
        QString Reason;
    } cases[] = {
        {Path("missing.png"), QStringLiteral("does not exist")},
        {write("empty.png", QByteArray()), QStringLiteral("is empty")},
        {write("notes.txt", "shopping list"), QStringLiteral("not a picture")},
        {write("bomb.png", PngBomb()), QStringLiteral("too large")},
        {write("cut.jpg", jpeg.left(jpeg.size() / 2)), QStringLiteral("incomplete")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Input.toStdString());
        QString errors;
        EXPECT_EQ(Run({QStringLiteral("--frame"), c.Input, QStringLiteral("-o"), Path("out.png")},
                      &errors),
            1);
        EXPECT_TRUE(errors.contains(QStringLiteral("cannot read the picture ") + c.Input))
            << errors.toStdString();
        EXPECT_TRUE(errors.contains(c.Reason)) << errors.toStdString();
    }
    // No read failure leaves an output behind.
    EXPECT_FALSE(QFile::exists(Path("out.png")));

    // The output's format is checked first: a missing input is not even looked at.
    QString errors;
    // Status 2 with a message about out.txt and none about missing.png shows the output's format
    // was refused before the input was opened.
    EXPECT_EQ(
        Run({QStringLiteral("--frame"), Path("missing.png"), QStringLiteral("-o"), Path("out.txt")},
            &errors),
        2);
    EXPECT_TRUE(errors.contains(QStringLiteral("out.txt"))) << errors.toStdString();
    EXPECT_FALSE(errors.contains(QStringLiteral("missing.png"))) << errors.toStdString();
}

TEST_F(FrameCommandRunTest, RunsWhateverTheSwitchesLetterCaseAndPlace)
{
    QString errors;
    ASSERT_EQ(Run({QStringLiteral("--Shadow"), QStringLiteral("0"), QStringLiteral("--FRAME"),
                      Path("in.png"), QStringLiteral("-O"), Path("out.png")},
                  &errors),
        0)
        << errors.toStdString();
    // 66 is twice the default 30 + 3, from a line whose switches are out of order and in mixed
    // case.
    EXPECT_EQ(QImage(Path("out.png")).size(), Input.size() + QSize(66, 66));
}

// Whether the band around the frame is one plain white (background 2): no watermark in it.
bool PlainWhiteBand(const QImage &framed, int band)
{
    // Only pixels within band of any edge are checked. Alpha is forced full, as elsewhere.
    for (int y = 0; y < framed.height(); ++y)
        for (int x = 0; x < framed.width(); ++x) {
            const bool inBand
                = x < band || y < band || x >= framed.width() - band || y >= framed.height() - band;
            if (inBand && (framed.pixel(x, y) | 0xFF000000) != qRgb(255, 255, 255))
                return false;
        }
    return true;
}

TEST_F(FrameCommandRunTest, TheWatermarkFollowsTheSettingAndTheSwitch)
{
    const QStringList plain {QStringLiteral("--frame"), Path("in.png"), QStringLiteral("-o"),
        Path("out.png"), QStringLiteral("--background"), QStringLiteral("2"),
        QStringLiteral("--shadow"), QStringLiteral("0"), QStringLiteral("--corner-radius"),
        QStringLiteral("0")};
    // The default band width, matching the spacing 30 + 3 used above.
    const int band = 30;

    ASSERT_EQ(Run(plain), 0);
    // A build without a product web address has no watermark text to draw.
    if (!QUrl(ProductWebAddress()).host().isEmpty()) {
        EXPECT_FALSE(PlainWhiteBand(QImage(Path("out.png")), band)) << "the watermark is drawn";
    }

    // The second run takes the watermark off through the saved settings alone.
    TWindowsSettings settings = TWindowsSettings::Defaults();
    settings.NoWatermark = true;
    SaveSettings(settings);
    ASSERT_EQ(Run(plain), 0);
    EXPECT_TRUE(PlainWhiteBand(QImage(Path("out.png")), band)) << "the setting";

    // The defaults are saved again, so the third run shows the switch on its own turning the
    // watermark off.
    SaveSettings(TWindowsSettings::Defaults());
    ASSERT_EQ(Run(plain + QStringList {QStringLiteral("--no-watermark")}), 0);
    EXPECT_TRUE(PlainWhiteBand(QImage(Path("out.png")), band)) << "--no-watermark";
}

TEST_F(FrameCommandRunTest, ChoosingABackgroundSwitchesItOn)
{
    TWindowsSettings settings = TWindowsSettings::Defaults();
    // With ApplyBackground off, a run without "--background" is expected to have no band.
    settings.ScreenshotDefaults.ApplyBackground = false;
    SaveSettings(settings);
    const QStringList arguments {
        QStringLiteral("--frame"), Path("in.png"), QStringLiteral("-o"), Path("out.png")};
    ASSERT_EQ(Run(arguments), 0);
    const QSize without = QImage(Path("out.png")).size();
    ASSERT_EQ(
        Run(arguments + QStringList {QStringLiteral("--background"), QStringLiteral("2")}), 0);
    const QImage framed(Path("out.png"));
    EXPECT_EQ(framed.size(), Input.size() + QSize(66, 66)) << "the default band and border";
    EXPECT_LT(without.width(), framed.width()) << "no band without the switch";
    // Background 2 gives a white corner once the band is switched on.
    EXPECT_EQ(framed.pixel(1, 1) | 0xFF000000, qRgb(255, 255, 255));
}

} // namespace
