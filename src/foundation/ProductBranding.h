// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The name the program calls itself in texts. It is "Capturo", except when the companion suite
// hosts the program, which then presents itself under a neutral name.
inline constexpr const char *ProductName = "Capturo";

QString ProductDisplayName();
// The product's web address, "https://host/...", ending with "/": CAPTURO_WEB_ADDRESS of the
// build. Empty when the build was given none: then the program draws no watermark text, shows no
// link to a site and asks no service for the latest version.
QString ProductWebAddress();
// The base address of the product's services (the version check): CAPTURO_SERVICE_ADDRESS of the
// environment when set, for tests and distributors whose services live elsewhere, else the web
// address. Ends with "/"; empty when there is neither.
QString ProductServiceAddress();
// The desktop id: CAPTURO_APP_ID of the build, after which the installed desktop entry, its
// metadata and the program icon are named.
QString ProductDesktopId();
void SetProductDisplayName(const QString &displayName);

// Replaces every standalone occurrence of the product name in Text by DisplayName. Occurrences
// inside longer tokens stay: identifiers, folder names in paths and file names or web addresses
// ("Capturo.dat", "capturo.example").
QString ApplyProductBranding(const QString &text, const QString &displayName);

// The same, with the process-wide display name.
QString ApplyProductBranding(const QString &text);
