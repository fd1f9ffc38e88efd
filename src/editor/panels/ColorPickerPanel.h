// SPDX-License-Identifier: MIT
#pragma once

#include "editor/panels/SectionPanel.h"
#include "editor/panels/ToolsPanel.h"

#include <QColor>
#include <QList>
#include <QRgb>

#include <array>

class QLabel;
class QLineEdit;
class TImageFrame;
class TSwatchFlow;

// What the colour picker found: the picked colour with three complementing ones, its hex code
// and RGB values with buttons that copy them, and tiles that start another tool with it.
//
// The panel shows a pick and reports clicks on its tiles; starting the tools is the window's.
class TColorPickerPanel : public TSectionPanel
{
    Q_OBJECT

public:
    // The tools a picked colour can start, in the order their tiles are shown.
    static constexpr std::array<TToolTile, 6> UseWithTiles = {TToolTile::Doodle,
        TToolTile::Highlight, TToolTile::Text, TToolTile::Arrow, TToolTile::Rectangle,
        TToolTile::Caption};

    explicit TColorPickerPanel(QWidget *parent = nullptr);

    void UI_SetStrings();
    void UI_ApplyColorScheme();

    // A pixel as the user sees it, alpha included: its codes, its swatch (marked) and the three
    // complementing colours. It becomes the current colour.
    void ShowPick(QRgb argb);
    // A swatch chosen: its colour becomes the current one, its codes replace the texts (the
    // hex code with "00" for the alpha, as a swatch has none).
    void ChooseSwatch(TImageFrame *swatch);
    // Both texts empty: nothing picked to show.
    void ClearTexts();
    // Only the hex code: the window shows the panel while it holds one.
    void ClearHexText();

    QString HexText() const;
    QString RgbText() const;
    bool HasPick() const { return !HexText().isEmpty(); }
    // The colour the tiles and the border swatch take; black until something is picked.
    QColor CurrentColor() const { return FCurPickedColor; }
    // Part of a code is selected: Ctrl+C then copies that, not the picture.
    bool HasSelectedText() const;

    // The picked colour's swatch, then the three complementing ones.
    const QList<TImageFrame *> &PickedColorPanels() const { return FPickedColorPanels; }
    QLineEdit *HexEdit() const { return FHexEdit; }
    QLineEdit *RgbEdit() const { return FRgbEdit; }
    TImageFrame *CopyHexButton() const { return FCopyHex; }
    TImageFrame *CopyRgbButton() const { return FCopyRgb; }
    TImageFrame *UseWithTile(TToolTile tile) const;

Q_SIGNALS:
    // A "use this colour with" tile was clicked.
    void UseWith(TToolTile tile);

private:
    void MarkOnly(TImageFrame *swatch);
    void CopyText(const QString &text);

    QLabel *FColorLabel;
    QLabel *FComplementingLabel;
    QLabel *FHexLabel;
    QLabel *FRgbLabel;
    QLabel *FUseWithLabel;
    TSwatchFlow *FPickedFlow;
    TSwatchFlow *FComplementingFlow;
    QList<TImageFrame *> FPickedColorPanels;
    QLineEdit *FHexEdit;
    QLineEdit *FRgbEdit;
    TImageFrame *FCopyHex;
    TImageFrame *FCopyRgb;
    TSwatchFlow *FUseWithFlow;
    std::array<TImageFrame *, UseWithTiles.size()> FUseWith {};
    QColor FCurPickedColor = Qt::black;
};
