// SPDX-License-Identifier: MIT
// The blur tool's passes run on a timer, away from the gesture that started them: a pass that
// fails takes the patch away and must say why.
#include "editor/EditorDocument.h"
#include "editor/PixelFixtures.h"
#include "editor/tools/BlurTool.h"

#include "support/QtWait.h"

#include <gtest/gtest.h>

#include <new>
#include <optional>

namespace {

// A window that shows nothing; its view fails to take the second pass's change.
class TFailingHost : public IToolHost
{
public:
    TFailingHost() { FDocument.SetImage(CaptureImage(300, 200, 0xFF336699), QColor(Qt::white), true, {}); }

    TEditorDocument &Document() override { return FDocument; }
    QPoint ImageOrigin() const override { return QPoint(0, 0); }
    QSize ResultSize() const override { return QSize(300, 200); }
    TToolStyle StyleOf(TInstrument) const override { return {}; }
    void GestureChanged(const QRect &) override
    {
        if (++Changes == 2)
            throw std::bad_alloc();
    }
    void OverlayChanged() override {}
    void MarkUsed(TInstrument) override {}

    int Changes = 0;

private:
    TEditorDocument FDocument;
};

} // namespace

TEST(BlurToolTest, AFailedPassTakesThePatchAwayAndSaysWhy)
{
    TFailingHost host;
    TBlurTool blur(host);
    blur.RenderPicture = [] { return CaptureImage(300, 200, 0xFF336699, {{{120, 80}, 0xFFFFFFFF}}); };
    std::optional<std::string> failure;
    bool finished = false;
    blur.Failed = [&](const std::exception &error) { failure = error.what(); };
    blur.Finished = [&] { finished = true; };

    blur.StartBlur(QRect(50, 40, 150, 100));
    ASSERT_TRUE(host.Document().EditInProgress()) << "the passes started";
    ASSERT_TRUE(WaitUntil([&] { return failure.has_value() || finished; }, 10000));

    EXPECT_FALSE(finished);
    ASSERT_TRUE(failure.has_value()) << "the failure is reported";
    EXPECT_EQ(*failure, std::bad_alloc().what());
    EXPECT_FALSE(host.Document().EditInProgress());
    EXPECT_TRUE(host.Document().Annotations().isEmpty()) << "no patch is left behind";
    EXPECT_FALSE(blur.Busy());
    EXPECT_TRUE(blur.BlurRect().isEmpty());
}
