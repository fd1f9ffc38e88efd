// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

#include <functional>
#include <memory>

// The two capture steps of the main window: each shows its overlay and, when the user picks
// something, sets Bitmap to it and returns true.
class ICaptureStepsService
{
public:
    virtual ~ICaptureStepsService() = default;
    virtual bool SnipRectangle(QImage &bitmap) = 0;
    virtual bool SnipWindow(QImage &bitmap) = 0;
    // Builds ahead what the first capture would otherwise build (a connection, overlays), in a
    // quiet moment after start. Failures are ignored; the capture reports them.
    virtual void PrepareResources() = 0;
};

// SmartWindowSelection: the main window's "Use smart window selection" option.
using TCaptureStepsFactory = std::function<std::unique_ptr<ICaptureStepsService>(
    std::function<bool()> smartWindowSelection)>;
