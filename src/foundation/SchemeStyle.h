// SPDX-License-Identifier: MIT
#pragma once

#include <QProxyStyle>

// Fusion draws Qt's own widgets in the palette's colours in both schemes; this style redraws the
// parts whose Fusion look does not survive the program's palettes.
// - Tooltips: the window colour inside a 1-pixel frame in the control-border colour (Fusion
//   would frame them in the text colour).
// - Check boxes and radio buttons: Fusion takes their edge from a shade of the window colour,
//   which vanishes on the dark scheme, and its tick from the text colour on the base colour.
//   Here the box has a muted edge that stands out on either scheme's background; a ticked box or
//   a chosen radio button is filled with the accent and carries its tick or dot in whichever of
//   the scheme's text and background colours contrasts more with the accent (the darkest, as
//   the accent is light in both schemes).
class TSchemeStyle : public QProxyStyle
{
public:
    TSchemeStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget) const override;

private:
    void DrawIndicator(bool radio, const QStyleOption *option, QPainter *painter) const;
};
