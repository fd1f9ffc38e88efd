// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QString>

#include <functional>
#include <optional>

// The argument list of a companion-suite command, each argument at most once.
struct TSuiteArguments
{
    bool Show = false; // "/SHOW": the program is shown by every command anyway
    bool Dark = false; // "/DarkMode"
    bool Light = false; // "/LightMode", or its old misspelling "/LighMode"
    std::optional<QString> Language; // the text after "/LANGUAGE:", as given
};

// A companion-suite command ("SKO1") that passed every check: what the program is asked to do.
struct TSuiteCommand
{
    // Where the main window's top-left corner goes, in the desktop's pixels; empty: stays.
    std::optional<QPoint> Position;
    // The colours for the rest of this run: dark, light, or empty for unchanged. Dark wins when
    // both were asked for.
    std::optional<bool> DarkMode;
    // The registered language to switch to; empty when none was asked for.
    QString Language;
};

// The registered language that a "/LANGUAGE:" value names (a language name, a file name or a
// path), or an empty text when it names none.
using TLanguageResolver = std::function<QString(const QString &value)>;

// Reads an argument list: arguments are separated by spaces or tabs, and a double quote toggles
// quoting (the quote is dropped; blanks inside quotes belong to the argument). The known
// arguments are compared without regard to case. A carriage return or line feed anywhere, an
// unterminated quote, an unknown or empty argument, or one given twice gives nothing.
std::optional<TSuiteArguments> ParseSuiteArguments(const QString &arguments);

// Reads a command text: the header line "SKIPC1", a line with X, a line with Y (each a decimal
// integer or empty; one CR before each of the three LFs is dropped), then the argument list.
// Gives nothing for any text that breaks a rule: fewer than three line feeds, another header,
// only one coordinate or one that is not a 32-bit integer, a bad argument list, or a language
// that ResolveLanguage does not know. Safe for any input text.
std::optional<TSuiteCommand> ParseSuiteCommand(
    const QString &text, const TLanguageResolver &resolveLanguage);
