// SPDX-License-Identifier: MIT
#pragma once

#include "support/XvfbSession.h"

#include <gtest/gtest.h>

#include <memory>

// A test suite whose tests share one private X server: started before the suite's first test,
// stopped after its last. A server that does not start fails every test of the suite. Suites
// that need more (another size, monitors, a tray) hide SetUpTestSuite and call StartSession.
template <typename Base = ::testing::Test> class TXvfbSuite : public Base
{
protected:
    static void SetUpTestSuite() { StartSession(); }
    static void TearDownTestSuite() { FSession.reset(); }

    // Starts the suite's server; false (and the failure recorded) when it does not start.
    static bool StartSession(int width = 1280, int height = 800)
    {
        FSession = std::make_unique<TXvfbSession>();
        Session = FSession.get();
        if (FSession->Start(width, height))
            return true;
        ADD_FAILURE() << "no X server: " << FSession->Error().toStdString();
        return false;
    }

    // The running suite's server; null outside a suite.
    static inline TXvfbSession *Session = nullptr;

private:
    static inline std::unique_ptr<TXvfbSession> FSession;
};
