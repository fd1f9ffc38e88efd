// SPDX-License-Identifier: MIT
#include "CaptureSteps.h"

#include "AreaSnipper.h"
#include "WindowSnipper.h"
#include "platform/DesktopPlatform.h"

namespace {

// Gives the overlay's bitmaps back however the capture ends.
class TSnipGuard
{
public:
    explicit TSnipGuard(TSnipper &snipper)
        : FSnipper(snipper)
    {
    }
    ~TSnipGuard() { FSnipper.EndSnip(); }
    TSnipGuard(const TSnipGuard &) = delete;
    TSnipGuard &operator=(const TSnipGuard &) = delete;

private:
    TSnipper &FSnipper;
};

} // namespace

bool SnipRectangle(TAreaSnipper &snipper, QImage &bitmap)
{
    const TSnipGuard guard(snipper);
    try {
        snipper.BeginSnip();
    } catch (const std::exception &) {
        return false; // the overlay has shown its error box
    }
    if (snipper.exec() != QDialog::Accepted)
        return false;
    snipper.GetSnippedImage(bitmap);
    return true;
}

bool SnipWindow(TWindowSnipper &snipper, bool smartWindowSelection, QImage &bitmap)
{
    const TSnipGuard guard(snipper);
    try {
        snipper.BeginSnip();
    } catch (const std::exception &) {
        return false;
    }
    if (snipper.exec() != QDialog::Accepted)
        return false;
    if (UseLiveWindowPicture(snipper.ShiftState, smartWindowSelection))
        snipper.GetSnippedImageNT(bitmap);
    else
        snipper.GetSnippedImageOT(bitmap);
    return true;
}

TCaptureSteps::TCaptureSteps(std::function<bool()> smartWindowSelection)
    : FSmartWindowSelection(std::move(smartWindowSelection))
{
}

TCaptureSteps::~TCaptureSteps()
{
    FWindowSnipper.reset();
    FAreaSnipper.reset();
    CloseDisplay();
}

void TCaptureSteps::CloseDisplay()
{
    FContext.Grabber = nullptr;
    FContext.Windows = nullptr;
    FScreen.reset();
}

void TCaptureSteps::EnsureDisplay()
{
    if (FScreen) {
        try {
            FScreen->CheckConnection();
            return;
        } catch (const std::exception &) {
            CloseDisplay(); // the server restarted: connect to the new one
        }
    }
    FScreen = DesktopPlatform().OpenScreen();
    FContext.Grabber = &FScreen->Grabber();
    FContext.Windows = &FScreen->Windows();
}

bool TCaptureSteps::SnipRectangle(QImage &bitmap)
{
    try {
        EnsureDisplay();
    } catch (const std::exception &error) {
        ShowSnipperError(FContext.ErrorBox, error, QStringLiteral(".C"));
        return false;
    }
    if (!FAreaSnipper)
        FAreaSnipper = std::make_unique<TAreaSnipper>(FContext, nullptr);
    return ::SnipRectangle(*FAreaSnipper, bitmap);
}

bool TCaptureSteps::SnipWindow(QImage &bitmap)
{
    try {
        EnsureDisplay();
    } catch (const std::exception &error) {
        ShowSnipperError(FContext.ErrorBox, error, QStringLiteral(".C"));
        return false;
    }
    // A desktop that shows no program the others' windows has a picker of its own.
    if (!FContext.Windows->Listable()) {
        try {
            const std::optional<QImage> chosen = FContext.Grabber->GrabChosenByUser();
            if (!chosen)
                return false;
            bitmap = chosen->convertToFormat(QImage::Format_RGB888);
            return !bitmap.isNull();
        } catch (const std::exception &error) {
            ShowSnipperError(FContext.ErrorBox, error, QStringLiteral(".C"));
            return false;
        }
    }
    if (!FWindowSnipper)
        FWindowSnipper = std::make_unique<TWindowSnipper>(FContext, nullptr);
    return ::SnipWindow(
        *FWindowSnipper, FSmartWindowSelection ? FSmartWindowSelection() : true, bitmap);
}

void TCaptureSteps::PrepareResources()
{
    try {
        EnsureDisplay();
        // One grab faults the shared segment in; the overlays show that segment itself, so
        // no further screen-sized bitmap is made here.
        if (FContext.Grabber->GrabsSilently())
            FContext.Grabber->GrabScreen(GetVirtualScreenRect(*FContext.Grabber));
        if (!FAreaSnipper)
            FAreaSnipper = std::make_unique<TAreaSnipper>(FContext, nullptr);
        if (!FWindowSnipper)
            FWindowSnipper = std::make_unique<TWindowSnipper>(FContext, nullptr);
        FAreaSnipper->winId(); // the native windows, made before they are needed
        FWindowSnipper->winId();
    } catch (const std::exception &) {
        // Nothing is lost: the capture itself builds what is missing and reports failures.
    }
}
