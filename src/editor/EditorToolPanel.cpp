// SPDX-License-Identifier: MIT
#include "editor/EditorToolPanel.h"

#include "controls/ImageFrame.h"
#include "editor/ToolPanelSection.h"
#include "editor/panels/BackgroundPanel.h"
#include "editor/panels/BackgroundSettingsPanel.h"
#include "editor/panels/CaptionSettingsPanel.h"
#include "foundation/ColorScheme.h"
#include "foundation/SvgIcon.h"
#include "foundation/Translate.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

TEditorToolPanel::TEditorToolPanel(TEditorCaptions &captions, QWidget *parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("pnlTools"));
    setFixedWidth(PanelWidth);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The wheel scrolls the column; the keyboard goes straight to the controls in it.
    setFocusPolicy(Qt::NoFocus);

    auto *contents = new QWidget;
    auto *list = new QVBoxLayout(contents);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(0);

    QWidget *tools = CreateToolsContent();
    FCaptionPanel->SetCaptions(&captions);
    FBackgroundPanel = new TBackgroundPanel;
    FSettingsPanel = new TBackgroundSettingsPanel;
    const std::array<QWidget *, 3> contentsOf {tools, FBackgroundPanel, FSettingsPanel};
    for (int index = 0; index < 3; ++index) {
        FSections[index] = new TToolPanelSection(index, contentsOf[index], contents);
        FSections[index]->SetOpen(index == SectionTools);
        connect(FSections[index], &TToolPanelSection::ToggleRequested, this,
            &TEditorToolPanel::ToggleSection);
        list->addWidget(FSections[index]);
    }
    list->addStretch(1);
    setWidget(contents);
}

QWidget *TEditorToolPanel::CreateToolsContent()
{
    auto *tools = new QWidget;
    auto *toolsList = new QVBoxLayout(tools);
    toolsList->setContentsMargins(12, 4, 12, 8);
    auto *tiles = new QHBoxLayout;
    FCaptionTile = new TImageFrame(tools);
    FCaptionTile->setObjectName(QStringLiteral("ifrToolCaption"));
    FCaptionTile->setFixedSize(44, 44);
    FCaptionTile->SetStickyActiveBorder(true);
    FCaptionTile->setCursor(Qt::PointingHandCursor);
    connect(FCaptionTile, &TImageFrame::OnClick, this, &TEditorToolPanel::CaptionToolClicked);
    tiles->addWidget(FCaptionTile);
    tiles->addStretch(1);
    toolsList->addLayout(tiles);
    FCaptionPanel = new TCaptionSettingsPanel(tools);
    FCaptionPanel->setVisible(false);
    toolsList->addWidget(FCaptionPanel);
    return tools;
}

void TEditorToolPanel::UI_SetStrings()
{
    FSections[SectionTools]->SetCaption(
        Translate(QStringLiteral("Tools"), QStringLiteral("Capturo.tools")));
    FSections[SectionBackground]->SetCaption(
        Translate(QStringLiteral("Background"), QStringLiteral("Capturo.background")));
    FSections[SectionBackgroundSettings]->SetCaption(Translate(
        QStringLiteral("Background Settings"), QStringLiteral("Capturo.background-settings")));
    FCaptionTile->setToolTip(Translate(QStringLiteral("Add a caption above or below the picture"),
        QStringLiteral("Capturo.tool-caption")));
    FBackgroundPanel->UI_SetStrings();
    FSettingsPanel->UI_SetStrings();
    FCaptionPanel->UI_SetStrings();
}

void TEditorToolPanel::UI_ApplyColorScheme()
{
    const TColorPalette &palette = CurrentPalette();
    for (TToolPanelSection *section : FSections)
        section->UI_ApplyColorScheme();
    FCaptionTile->SetPicture(SvgIconPixmap(
        QStringLiteral("captions"), IconColor(), 28, FCaptionTile->devicePixelRatioF()));
    FCaptionTile->SetColor(palette.Background);
    FCaptionTile->SetFocusBorderColor(palette.Accent);
    FCaptionTile->SetActiveBorderColor(palette.Accent);
    FBackgroundPanel->UI_ApplyColorScheme();
    FSettingsPanel->UI_ApplyColorScheme();
    FCaptionPanel->UI_ApplyColorScheme();
}

void TEditorToolPanel::ShowCaptionTool(bool active)
{
    if (active)
        FCaptionTile->SetActive();
    else
        FCaptionTile->ClearBorders();
    FCaptionPanel->setVisible(active);
}

void TEditorToolPanel::ToggleSection(int index)
{
    TToolPanelSection *section = FSections[index];
    section->SetOpen(!section->IsOpen());
    if (index == SectionTools && !section->IsOpen())
        Q_EMIT ToolsClosed();
    if (index == SectionBackgroundSettings && section->IsOpen()) {
        // The section opened at the bottom: bring its controls into view.
        widget()->adjustSize();
        QScrollBar *bar = verticalScrollBar();
        QTimer::singleShot(0, bar, [bar] { bar->setValue(bar->maximum()); });
    }
}
