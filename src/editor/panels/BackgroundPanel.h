// SPDX-License-Identifier: MIT
#pragma once

#include "editor/panels/SectionPanel.h"

#include <QColor>
#include <QImage>
#include <QList>

#include <array>

class QLabel;
class TImageFrame;
class TSwatchFlow;

// The Background section of the editor's tool panel: one swatch per background, the generated
// ones (matching colours and gradients, shapes, glows, glass) in one group and the fixed images
// in another. Each swatch's tag is its background index; a click chooses that background.
class TBackgroundPanel : public TSectionPanel
{
    Q_OBJECT

public:
    static constexpr int BackgroundCount = 21;
    // The solid-colour backgrounds: white and the three matching colours.
    static constexpr int FirstSolidIndex = 2;
    static constexpr int SolidCount = 4;

    explicit TBackgroundPanel(QWidget *parent = nullptr);

    void UI_SetStrings();
    void UI_ApplyColorScheme();

    // The colours of backgrounds 2..5, which the swatches show as plain squares.
    void SetSolidColors(const std::array<QColor, SolidCount> &colors);
    // A preview of background Index; best rendered IconSize() pixels square. Shows it in place of
    // a solid colour.
    void SetThumbnail(int index, const QImage &image);
    // The preview size in device pixels, so that previews stay sharp on a scaled screen.
    int IconSize() const;

    // Marks the swatch of Index as the chosen one and clears every other; -1 clears all.
    void SetActiveIndex(int index);
    // The marked swatch's index, -1 when none is.
    int ActiveIndex() const;

    // The swatches in index order.
    const QList<TImageFrame *> &BgImgList() const { return FBgImgList; }

Q_SIGNALS:
    // The user clicked the swatch of Index, which is already marked.
    void BackgroundClicked(int index);

private:
    void ifrBg1Click(TImageFrame *swatch);

    QList<TImageFrame *> FBgImgList;
    QLabel *FDynamicHeading;
    QLabel *FDynamicInfo;
    TSwatchFlow *FDynamicFlow;
    QLabel *FStaticHeading;
    QLabel *FStaticInfo;
    TSwatchFlow *FStaticFlow;
};
