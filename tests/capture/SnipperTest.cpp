// SPDX-License-Identifier: MIT
#include "FakeScreen.h"
#include "capture/AreaSnipper.h"
#include "capture/CaptureSteps.h"
#include "capture/WindowSnipper.h"

#include "foundation/KeyCode.h"
#include "foundation/TextCatalogue.h"
#include "foundation/TranslationEngine.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <stdexcept>

#include <gtest/gtest.h>

namespace {

struct TDimCase
{
    QImage::Format Format;
    // (x + y) % 5 spreads the five colours over all positions, so every colour meets both the
    // vector part and the tail.
    int Width; // odd widths leave a tail that the vector steps do not cover
};

class MakeDimmedCopyTest : public ::testing::TestWithParam<TDimCase>
{
};

TEST_P(MakeDimmedCopyTest, HalvesEveryChannelRoundingDown)
{
    const TDimCase c = GetParam();
    QImage source(c.Width, 3, c.Format);
    const QList<QRgb> colours {qRgb(201, 169, 143), qRgb(255, 255, 255), qRgb(0, 0, 0),
        qRgb(1, 2, 3), qRgb(128, 127, 129)};
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            source.setPixel(x, y, colours.at((x + y) % colours.size()));
    QImage target;
    MakeDimmedCopy(source, target);
    ASSERT_EQ(target.size(), source.size());
    ASSERT_EQ(target.format(), source.format());
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) {
            const QRgb from = source.pixel(x, y);
            // Each channel is shifted right by one, so odd values round down, e.g. 255 becomes 127
            // and 1 becomes 0.
            EXPECT_EQ(
                target.pixel(x, y), qRgb(qRed(from) >> 1, qGreen(from) >> 1, qBlue(from) >> 1))
                << x << "," << y;
        }
    // The first colour (201, 169, 143) halves to (100, 84, 71).
    EXPECT_EQ(target.pixel(0, 0), qRgb(100, 84, 71));
}

// RGB32 and RGB888 at widths that do and do not fill whole vector steps, including a single pixel.
INSTANTIATE_TEST_SUITE_P(Formats, MakeDimmedCopyTest,
    ::testing::Values(TDimCase {QImage::Format_RGB32, 1}, TDimCase {QImage::Format_RGB32, 7},
        TDimCase {QImage::Format_RGB32, 64}, TDimCase {QImage::Format_RGB888, 1},
        TDimCase {QImage::Format_RGB888, 5}, TDimCase {QImage::Format_RGB888, 33}));

TEST(SnipperErrorTest, NamesThePlaceAndTheAction)
{
    // The place follows "in "; an action, when given, is added after " during ".
    EXPECT_EQ(SnipperErrorText(QStringLiteral("boom"), QStringLiteral("GSS")),
        QStringLiteral("ERROR\nboom\n\nin GSS"));
    EXPECT_EQ(SnipperErrorText(QStringLiteral("boom"), QStringLiteral(".C"), QStringLiteral("x")),
        QStringLiteral("ERROR\nboom\n\nin .C during x"));
}

// The box's own title key, not the message dialog's catalogue entry for "Error": a language that
// translates them apart tells which one the box uses.
TEST(SnipperErrorTest, TheBoxIsTitledWithItsOwnKey)
{
    // Builds one "key=text" line of a language file from a key name and its UTF-8 text.
    const auto entry = [](const char *name, const char *text) {
        return KeyCode(QString::fromLatin1(name)) + u'=' + QString::fromUtf8(text);
    };
    // The two keys get different German texts, so the title reveals which key the box reads.
    ApplyLanguage({QStringLiteral("[Custom_Strings_Capturo]"), entry("error", "Fehler"),
        entry("ui-error", "Fehlermeldung")});
    BuildTextCatalogue(TranslateCatalogueEntry);

    QString title;
    // ShowSnipperError blocks in a modal box, so a timer polling every 10 ms reads the title of
    // the active modal dialog and rejects it.
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            title = box->windowTitle();
            box->reject();
        }
    });
    closer.start();
    ShowSnipperError({}, std::runtime_error("boom"), QStringLiteral("GSS"));
    closer.stop();

    // The default language is restored before the checks, so later tests see English texts even if
    // an assertion here fails.
    ApplyLanguage({});
    BuildTextCatalogue(TranslateCatalogueEntry);
    EXPECT_EQ(title, QStringLiteral("Fehler"));
    EXPECT_EQ(SnipperErrorTitle(), QStringLiteral("Error"));
}

// An overlay over a small fake screen whose errors are collected instead of shown.
class SnipperFixture : public ::testing::Test
{
protected:
    // The default screen is 320 x 200 at the origin; errors go to Errors instead of a dialog.
    explicit SnipperFixture(QRect screen = QRect(0, 0, 320, 200))
        : Grabber(screen)
    {
        // The context holds a pointer to the fixture's own grabber, so every overlay must be gone
        // before the fixture is.
        Context.Grabber = &Grabber;
        Context.ErrorBox = [this](const QString &text) { Errors.append(text); };
    }

    TFakeScreenGrabber Grabber;
    TSnipperContext Context;
    QStringList Errors;
};

class SnipperBuildTest : public SnipperFixture
{
};

TEST_F(SnipperBuildTest, FailedGrabShowsTheErrorBoxAndGivesNoCapture)
{
    // The first grab throws, so SnipRectangle ends before the overlay is shown and leaves the
    // bitmap untouched.
    Grabber.Fails = true;
    TAreaSnipper snipper(Context, nullptr);
    QImage bitmap;
    EXPECT_FALSE(SnipRectangle(snipper, bitmap));
    EXPECT_FALSE(snipper.isVisible());
    EXPECT_TRUE(bitmap.isNull());
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors.at(0), QStringLiteral("ERROR\nthe screen cannot be read\n\nin .C"));
}

TEST_F(SnipperBuildTest, NoDisplayShowsTheErrorBox)
{
    // A context without a grabber stands for no display; the error names the place ".C" with no
    // action.
    Context.Grabber = nullptr;
    TWindowSnipper snipper(Context, nullptr);
    QImage bitmap;
    EXPECT_FALSE(SnipWindow(snipper, true, bitmap));
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors.at(0).endsWith(QStringLiteral("in .C")));
}

// Between captures nothing screen-sized stays with the overlays: only the frozen picture exists,
// and only while a capture runs; the rows composed for painting are shared and kept.
TEST_F(SnipperBuildTest, OnlyTheFrozenPictureIsHeldAndOnlyDuringACapture)
{
    // Kept to check that a second overlay paints with the same buffer.
    const uchar *strip = nullptr;
    {
        TAreaSnipper snipper(Context, nullptr);
        snipper.BeginSnip();
        EXPECT_EQ(snipper.ForegroundImage().size(), QSize(320, 200));
        snipper.show();
        snipper.grab();
        ASSERT_FALSE(Context.Strip.isNull());
        // Less than a quarter of the 320 x 200 screen at 4 bytes per pixel.
        EXPECT_LT(Context.Strip.sizeInBytes(), 320 * 200 * 4 / 4) << "a strip, not a screen";
        strip = Context.Strip.constBits();
        snipper.hide();
        // EndSnip releases the frozen picture while the shared strip in Context stays.
        snipper.EndSnip();
        EXPECT_TRUE(snipper.ForegroundImage().isNull());
    }
    // The first overlay is already destroyed here; only Context carries the strip over.
    TWindowSnipper other(Context, nullptr);
    other.BeginSnip();
    other.show();
    other.grab();
    EXPECT_EQ(Context.Strip.constBits(), strip) << "another overlay reuses it";
}

TEST_F(SnipperBuildTest, AReusedOverlayStartsWithoutTheLastSelection)
{
    TAreaSnipper snipper(Context, nullptr);
    snipper.BeginSnip();
    snipper.show();
    QTest::mousePress(&snipper, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    // Press at (10, 10) and release at (40, 30) make a selection and accept the dialog.
    QTest::mouseRelease(&snipper, Qt::LeftButton, Qt::NoModifier, QPoint(40, 30));
    ASSERT_EQ(snipper.result(), QDialog::Accepted);
    snipper.EndSnip();

    // A second BeginSnip on the same object must clear the last selection and take a new picture,
    // which makes two grabs in all.
    snipper.BeginSnip();
    EXPECT_TRUE(snipper.SnippingRect().isEmpty());
    EXPECT_FALSE(snipper.IsSnipping());
    EXPECT_EQ(Grabber.Grabs, 2) << "every capture takes a new picture";
    QImage bitmap;
    snipper.CopySelection(bitmap);
    // An empty selection copies into a 0 x 0 bitmap.
    EXPECT_EQ(bitmap.size(), QSize(0, 0));
}

TEST(CaptureStepsTest, UnreachableDisplayShowsTheErrorBox)
{
    const QByteArray saved = qgetenv("DISPLAY");
    // Nothing is expected on display 65000, so opening it fails on both snips.
    qputenv("DISPLAY", ":65000");
    QStringList errors;
    {
        TCaptureSteps steps([] { return true; });
        steps.SetErrorBox([&errors](const QString &text) { errors.append(text); });
        QImage bitmap;
        EXPECT_FALSE(steps.SnipRectangle(bitmap));
        EXPECT_FALSE(steps.SnipWindow(bitmap));
        EXPECT_TRUE(bitmap.isNull());
    }
    // DISPLAY is restored before any assertion, so a failure here cannot leave later tests pointed
    // at the dead display.
    qputenv("DISPLAY", saved);
    ASSERT_EQ(errors.size(), 2);
    // The first error names the display it failed to reach.
    EXPECT_TRUE(errors.at(0).contains(QStringLiteral(":65000")));
    EXPECT_TRUE(errors.at(0).endsWith(QStringLiteral("in .C")));
}

} // namespace
