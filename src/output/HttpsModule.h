// SPDX-License-Identifier: MIT
#pragma once

#include "output/HttpsClient.h"

#include <atomic>

// What the HTTPS module (capturo-https.so, linked against libcurl) hands out through its one
// exported function HttpsModuleEntry. Only types whose code is inline in these headers, and
// Qt's, cross between it and the program.
struct THttpsModule
{
    int Version;
    // A blocking GET; false with Error set on a transport failure. Every request stops within
    // about a second once AbortingForExit is set.
    bool (*Get)(const QString &url, const THttpsOptions &options, const std::atomic<bool> &abortingForExit,
        THttpsResponse &response, QString &error);
};

inline constexpr char HttpsModuleName[] = "capturo-https";
inline constexpr char HttpsModuleEntry[] = "capturo_https_module";
// Raised whenever THttpsModule, THttpsOptions or THttpsResponse changes, so a stale module is
// refused.
inline constexpr int HttpsModuleVersion = 1;
