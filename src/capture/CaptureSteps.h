// SPDX-License-Identifier: MIT
#pragma once

#include "Snipper.h"

#include <QImage>

#include <functional>
#include <memory>

class TAreaSnipper;
class TWindowSnipper;
class IScreenAccess;

// Grabs the screen, shows the area overlay modally and, on OK, sets Bitmap to the dragged
// rectangle (24 bits per pixel). Returns whether the user picked one. A failure to grab shows
// the error box and returns false.
bool SnipRectangle(TAreaSnipper &snipper, QImage &bitmap);
// The same with the window overlay; the picture is taken live or from the frozen screen as
// UseLiveWindowPicture decides for the modifiers held at the click.
bool SnipWindow(TWindowSnipper &snipper, bool smartWindowSelection, QImage &bitmap);

// The main window's two capture steps, with the desktop's screen behind them. Lives as long as
// the program, so that the screen connection (with the X11 back end its shared-memory segment),
// the overlay windows and their bitmaps are made once.
class TCaptureSteps
{
public:
    // SmartWindowSelection: the main window's "Use smart window selection" option.
    explicit TCaptureSteps(std::function<bool()> smartWindowSelection);
    ~TCaptureSteps();
    TCaptureSteps(const TCaptureSteps &) = delete;
    TCaptureSteps &operator=(const TCaptureSteps &) = delete;

    bool SnipRectangle(QImage &bitmap);
    bool SnipWindow(QImage &bitmap);

    // Opens the display, takes one picture (which faults in the grab's shared memory) and makes
    // the overlay windows, so that the first capture does not pay for fresh memory (a few
    // hundred ms at 4K).
    // Meant for a quiet moment after start. Failures are ignored; the capture reports them.
    void PrepareResources();

    // Replaces the message dialog (tests).
    void SetErrorBox(TSnipperErrorBox errorBox) { FContext.ErrorBox = std::move(errorBox); }

private:
    // Opens the display when needed; reopens it when the server connection broke. Throws.
    void EnsureDisplay();
    void CloseDisplay();

    std::function<bool()> FSmartWindowSelection;
    std::unique_ptr<IScreenAccess> FScreen;
    // Declared before the overlays, which refer to it.
    TSnipperContext FContext;
    std::unique_ptr<TAreaSnipper> FAreaSnipper;
    std::unique_ptr<TWindowSnipper> FWindowSnipper;
};
