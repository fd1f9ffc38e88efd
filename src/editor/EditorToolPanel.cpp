// SPDX-License-Identifier: MIT
#include "editor/EditorToolPanel.h"

#include "editor/SelectionActionPanel.h"
#include "editor/ToolPanelSection.h"
#include "editor/panels/BackgroundPanel.h"
#include "editor/panels/BackgroundSettingsPanel.h"
#include "editor/panels/CaptionSettingsPanel.h"
#include "editor/panels/ToolsPanel.h"
#include "foundation/ColorScheme.h"
#include "foundation/Translate.h"

#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

// Builds the column's contents top to bottom: the selection panel, then one section for each of
// the three panels, then a stretch. The captions reference goes to the caption panel inside Tools.
TEditorToolPanel::TEditorToolPanel(TEditorCaptions &captions, QWidget *parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("pnlTools"));
    // The width stays fixed while the contents are resizable, so the contents follow the
    // viewport's width and only the height scrolls.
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

    // Above everything, so the selection's commands are at hand while it exists.
    FSelectionActions = new TSelectionActionPanel(contents);
    // The selection panel starts hidden, so an empty selection takes no room in the column.
    FSelectionActions->setVisible(false);
    list->addWidget(FSelectionActions);
    FTools = new TToolsPanel;
    FTools->CaptionPanel()->SetCaptions(&captions);
    FBackgroundPanel = new TBackgroundPanel;
    FSettingsPanel = new TBackgroundSettingsPanel;
    // The order here has to match TSectionIndex. Index 0 wraps FTools, 1 FBackgroundPanel and 2
    // FSettingsPanel, and FSections[Section...] depends on that order.
    const std::array<QWidget *, 3> contentsOf {FTools, FBackgroundPanel, FSettingsPanel};
    for (int index = 0; index < 3; ++index) {
        FSections[index] = new TToolPanelSection(index, contentsOf[index], contents);
        // Only the Tools section starts open.
        FSections[index]->SetOpen(index == SectionTools);
        connect(FSections[index], &TToolPanelSection::ToggleRequested, this,
            &TEditorToolPanel::ToggleSection);
        list->addWidget(FSections[index]);
    }
    // When the open sections are shorter than the viewport, the stretch keeps them packed at the
    // top.
    list->addStretch(1);
    setWidget(contents);
}

TCaptionSettingsPanel *TEditorToolPanel::CaptionPanel() const
{
    return FTools->CaptionPanel();
}

void TEditorToolPanel::UI_SetStrings()
{
    FSections[SectionTools]->SetCaption(
        Translate(QStringLiteral("Tools"), QStringLiteral("Capturo.tools")));
    FSections[SectionBackground]->SetCaption(
        Translate(QStringLiteral("Background"), QStringLiteral("Capturo.background")));
    FSections[SectionBackgroundSettings]->SetCaption(Translate(
        QStringLiteral("Background Settings"), QStringLiteral("Capturo.background-settings")));
    FTools->UI_SetStrings();
    FSelectionActions->UI_SetStrings();
    FBackgroundPanel->UI_SetStrings();
    FSettingsPanel->UI_SetStrings();
}

void TEditorToolPanel::UI_ApplyColorScheme()
{
    for (TToolPanelSection *section : FSections)
        section->UI_ApplyColorScheme();
    FTools->UI_ApplyColorScheme();
    FBackgroundPanel->UI_ApplyColorScheme();
    FSettingsPanel->UI_ApplyColorScheme();
}

void TEditorToolPanel::ToggleSection(int index)
{
    TToolPanelSection *section = FSections[index];
    section->SetOpen(!section->IsOpen(), true);
    // Only closing Tools emits ToolsClosed. Opening it, or toggling another section, emits
    // nothing.
    if (index == SectionTools && !section->IsOpen())
        Q_EMIT ToolsClosed();
    if (index == SectionBackgroundSettings && section->IsOpen()) {
        // The section opened at the bottom: bring its controls into view.
        widget()->adjustSize();
        QScrollBar *bar = verticalScrollBar();
        QTimer::singleShot(0, bar, [bar] { bar->setValue(bar->maximum()); });
    }
}
