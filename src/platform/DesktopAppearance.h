// SPDX-License-Identifier: MIT
#pragma once

#include <QProcessEnvironment>
#include <QString>

#include <optional>

// Whether the desktop asks applications for dark colours.
//
// The first source is the desktop portal (org.freedesktop.appearance color-scheme), which every
// current desktop serves; then GNOME's own settings for desktops without a portal. Both are read
// with short time-outs: the answer is wanted before the first window shows, and a slow or broken
// session must not hold the program back, so every failure just means "no answer".

// The bus may have to start the portal first; a portal that takes longer than this leaves the
// choice to the next source.
inline constexpr int PortalTimeoutMs = 500;
// For both gsettings runs together; the tool answers in a few milliseconds when it works at all.
inline constexpr int GSettingsTimeoutMs = 500;

// The portal's preference: true for "prefer dark" (1), false for "prefer light" (2). Nothing when
// the portal states no preference (0), is missing, answers an error or a value of another type,
// or does not answer in time.
std::optional<bool> PortalPrefersDark();
// The same over the bus at BusAddress ("unix:path=..."); an unreachable bus gives nothing.
std::optional<bool> PortalPrefersDark(const QString &busAddress, int timeoutMs = PortalTimeoutMs);

// GNOME's preference through the gsettings tool: color-scheme 'prefer-dark' is dark; otherwise
// (also 'prefer-light' and 'default', which older themes ignore) a gtk-theme whose name ends in
// "-dark" in any case is dark, another theme light. Nothing when the tool is missing, fails, or
// knows neither key.
std::optional<bool> GnomePrefersDark();
// The same with the given gsettings program and environment (its GSETTINGS_BACKEND,
// XDG_CONFIG_HOME, ...).
std::optional<bool> GnomePrefersDark(const QString &gsettingsProgram,
    const QProcessEnvironment &environment, int timeoutMs = GSettingsTimeoutMs);

// The text of a string as gsettings prints it ("'prefer-dark'\n"); nothing for other output.
std::optional<QString> ParseGSettingsString(const QByteArray &output);

// The portal's answer, else GNOME's, else light.
bool DesktopPrefersDark();
