// SPDX-License-Identifier: MIT
#pragma once

#include "ColorScheme.h"

#include <QAbstractButton>
#include <QPushButton>

#include <optional>

// The program's push button: flat face in the scheme's background, a 1-px border (the accent on
// the default button and on keyboard focus), hover and pressed faces, text in the text colour.
// A flat button (setFlat) shows its border only while it has the focus.
class TGlyphButton : public QPushButton
{
    Q_OBJECT

public:
    explicit TGlyphButton(const QString &caption, QWidget *parent = nullptr);

    void SetGlyph(const QString &iconName)
    {
        FGlyph = iconName;
        update();
    }
    // The glyph's side in logical pixels (16 by default); a button without a caption centres it.
    void SetGlyphSize(int size)
    {
        FGlyphSize = size;
        update();
    }
    int GlyphSize() const { return FGlyphSize; }
    // Colours of its own instead of the applied scheme's; the glyph then takes the text colour
    // rather than the icon colour.
    void SetColors(const TColorPalette &palette)
    {
        FColors = palette;
        update();
    }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString FGlyph;
    int FGlyphSize = 16;
    std::optional<TColorPalette> FColors;
};

// A title-bar button of a frameless window: close, maximise or restore, minimise.
class TWindowControlButton : public QAbstractButton
{
    Q_OBJECT

public:
    enum TKind
    {
        wcClose,
        wcMaximize,
        wcMinimize
    };

    TWindowControlButton(TKind kind, QWidget *parent = nullptr);

    // Maximise shows the restore symbol while the window is maximised.
    void SetRestoreSymbol(bool restore);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TKind FKind;
    bool FRestore = false;
};
