// SPDX-License-Identifier: MIT
#pragma once

#include <QScrollArea>

#include <array>

class TBackgroundPanel;
class TBackgroundSettingsPanel;
class TCaptionSettingsPanel;
class TEditorCaptions;
class TSelectionActionPanel;
class TToolPanelSection;
class TToolsPanel;

// The editor's left column: the Tools, Background and Background Settings sections, scrolling
// when they are taller than the window. It holds the controls; the window reacts to them.
class TEditorToolPanel : public QScrollArea
{
    Q_OBJECT

public:
    static constexpr int PanelWidth = 300;

    enum TSectionIndex
    {
        SectionTools = 0,
        SectionBackground = 1,
        SectionBackgroundSettings = 2,
    };

    TEditorToolPanel(TEditorCaptions &captions, QWidget *parent = nullptr);

    void UI_SetStrings();
    void UI_ApplyColorScheme();

    TToolPanelSection *Section(int index) const { return FSections[index]; }
    TToolsPanel *Tools() const { return FTools; }
    TSelectionActionPanel *SelectionActions() const { return FSelectionActions; }
    TCaptionSettingsPanel *CaptionPanel() const;
    TBackgroundPanel *BackgroundPanel() const { return FBackgroundPanel; }
    TBackgroundSettingsPanel *SettingsPanel() const { return FSettingsPanel; }

    // Opens or closes a section as its caption was clicked.
    void ToggleSection(int index);

Q_SIGNALS:
    // The Tools section was closed: no tool may stay active unseen.
    void ToolsClosed();

private:
    std::array<TToolPanelSection *, 3> FSections {};
    TToolsPanel *FTools = nullptr;
    TSelectionActionPanel *FSelectionActions = nullptr;
    TBackgroundPanel *FBackgroundPanel = nullptr;
    TBackgroundSettingsPanel *FSettingsPanel = nullptr;
};
