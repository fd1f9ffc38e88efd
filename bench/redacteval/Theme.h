// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QList>
#include <QString>

// The colours of one desktop look. Every scene takes all its colours from here, so each scene
// comes in every theme, light and dark alike.
struct TTheme
{
    QString Name;
    bool Dark = false;
    QColor WallpaperTop, WallpaperBottom;
    QColor Bar, BarText; // the desktop's top bar
    QColor Window, TitleBar, TitleText, Border;
    QColor Sidebar, SidebarText, Selection, SelectionText;
    QColor Text, Muted; // body text, secondary text
    QColor Faint; // hints and placeholders: light grey on a light theme
    QColor Field, FieldBorder;
    QColor Accent, AccentText;
    QColor BubbleIn, BubbleInText, BubbleOut, BubbleOutText;
    QColor Banner, BannerText; // a coloured notice
    QColor Terminal, TerminalText, TerminalPrompt, TerminalDim;
    QColor Code, CodeGutter, CodeText, CodeKey, CodeString, CodeComment, CodeNumber;
};

const QList<TTheme> &EvalThemes();
