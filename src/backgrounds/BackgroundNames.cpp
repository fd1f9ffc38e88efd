// SPDX-License-Identifier: MIT
#include "backgrounds/BackgroundNames.h"

#include "foundation/Translate.h"

// One call per name: the key scanner reads only literal texts and keys.
QString BackgroundDisplayName(int index)
{
    // The indices form groups: 0..1 matching gradients, 2..5 solid colours, 6..11 built-in
    // pictures, 12..20 generated backgrounds. These are the same groups that FillBackground
    // switches on.
    switch (index) {
    // These two gradients are computed from the screenshot's own corner colours.
    case 0:
        return Translate(QStringLiteral("Matching gradient (two colors)"),
            QStringLiteral("Capturo.background-matching-gradient-two"));
    case 1:
        return Translate(QStringLiteral("Matching gradient (three colors)"),
            QStringLiteral("Capturo.background-matching-gradient-three"));
    // White is a fixed colour. Indices 3..5 are colours taken from the screenshot, which
    // FillBackground reads as SolidColors[index - 2].
    case 2:
        return Translate(QStringLiteral("White"), QStringLiteral("Capturo.background-white"));
    case 3:
        return Translate(QStringLiteral("Matching color 1"),
            QStringLiteral("Capturo.background-matching-color-1"));
    case 4:
        return Translate(QStringLiteral("Matching color 2"),
            QStringLiteral("Capturo.background-matching-color-2"));
    case 5:
        return Translate(QStringLiteral("Matching color 3"),
            QStringLiteral("Capturo.background-matching-color-3"));
    // Indices 6..11 are the built-in pictures at image index minus 6, in ResourcePath's collection
    // order.
    case 6:
        return Translate(QStringLiteral("Static gradient 1"),
            QStringLiteral("Capturo.background-static-gradient-1"));
    case 7:
        return Translate(QStringLiteral("Static gradient 2"),
            QStringLiteral("Capturo.background-static-gradient-2"));
    case 8:
        return Translate(QStringLiteral("Static pattern 1"),
            QStringLiteral("Capturo.background-static-pattern-1"));
    case 9:
        return Translate(QStringLiteral("Static pattern 2"),
            QStringLiteral("Capturo.background-static-pattern-2"));
    case 10:
        return Translate(QStringLiteral("Static pattern 3"),
            QStringLiteral("Capturo.background-static-pattern-3"));
    case 11:
        return Translate(QStringLiteral("Static pattern 4"),
            QStringLiteral("Capturo.background-static-pattern-4"));
    // Indices 12..20 are drawn by DrawGeneratedBackground.
    case 12:
        return Translate(
            QStringLiteral("Matching shapes"), QStringLiteral("Capturo.matching-shapes"));
    case 13:
        return Translate(QStringLiteral("Matching glow (soft)"),
            QStringLiteral("Capturo.background-matching-glow-soft"));
    case 14:
        return Translate(QStringLiteral("Matching glow (vivid)"),
            QStringLiteral("Capturo.background-matching-glow-vivid"));
    case 15:
        return Translate(
            QStringLiteral("Rainbow halo"), QStringLiteral("Capturo.background-rainbow-halo"));
    case 16:
        return Translate(
            QStringLiteral("Rainbow aurora"), QStringLiteral("Capturo.background-rainbow-aurora"));
    case 17:
        return Translate(
            QStringLiteral("Rainbow prism"), QStringLiteral("Capturo.background-rainbow-prism"));
    case 18:
        return Translate(QStringLiteral("Spectrum edge glow"),
            QStringLiteral("Capturo.background-spectrum-edge-glow"));
    case 19:
        return Translate(
            QStringLiteral("Frosted glass"), QStringLiteral("Capturo.background-frosted-glass"));
    case 20:
        return Translate(
            QStringLiteral("Liquid glass"), QStringLiteral("Capturo.background-liquid-glass"));
    // Negative indices and those past 20 have no name.
    default:
        return QString();
    }
}
