// SPDX-License-Identifier: MIT
#pragma once

#include "CaptureStepsInterface.h"

#include <memory>

class TCaptureSteps;

// The capture steps on the real screen: the X11 overlays.
class TScreenCaptureSteps : public ICaptureStepsService
{
public:
    explicit TScreenCaptureSteps(std::function<bool()> smartWindowSelection);
    ~TScreenCaptureSteps() override;

    static TCaptureStepsFactory Factory();

    bool SnipRectangle(QImage &bitmap) override;
    bool SnipWindow(QImage &bitmap) override;
    void PrepareResources() override;

private:
    std::unique_ptr<TCaptureSteps> FSteps;
};
