// SPDX-License-Identifier: MIT
#include "ScreenCaptureSteps.h"

#include "capture/CaptureSteps.h"

// Every override forwards to one TCaptureSteps built here with the window-selection predicate.
TScreenCaptureSteps::TScreenCaptureSteps(std::function<bool()> smartWindowSelection)
    : FSteps(std::make_unique<TCaptureSteps>(std::move(smartWindowSelection)))
{
}

// Defined here, where TCaptureSteps is complete, because the unique_ptr member needs the full type
// to delete it.
TScreenCaptureSteps::~TScreenCaptureSteps() = default;

TCaptureStepsFactory TScreenCaptureSteps::Factory()
{
    // Each call of the returned factory builds a fresh instance, handed out through the interface.
    return [](std::function<bool()> smartWindowSelection) -> std::unique_ptr<ICaptureStepsService> {
        return std::make_unique<TScreenCaptureSteps>(std::move(smartWindowSelection));
    };
}

bool TScreenCaptureSteps::SnipRectangle(QImage &bitmap)
{
    return FSteps->SnipRectangle(bitmap);
}

bool TScreenCaptureSteps::SnipWindow(QImage &bitmap)
{
    return FSteps->SnipWindow(bitmap);
}

void TScreenCaptureSteps::PrepareResources()
{
    FSteps->PrepareResources();
}
