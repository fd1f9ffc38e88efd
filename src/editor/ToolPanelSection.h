// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class QLabel;
class TAnimatedArrow;

// One collapsible section of the editor's left panel: a caption with an arrow that opens and
// closes it, and the section's content below.
class TToolPanelSection : public QWidget
{
    Q_OBJECT

public:
    // Every caption row is this tall, whatever the font, so the sections stay where the
    // pointer expects them while others open and close.
    static constexpr int HeaderHeight = 32;

    TToolPanelSection(int index, QWidget *content, QWidget *parent = nullptr);

    int Index() const { return FIndex; }
    QWidget *Content() const { return FContent; }
    QLabel *CaptionLabel() const { return FCaption; }
    void SetCaption(const QString &caption);
    bool IsOpen() const { return FOpen; }
    // Shows or hides the content; Animate turns the arrow over a tenth of a second instead of
    // at once.
    void SetOpen(bool open, bool animate = false);
    TAnimatedArrow *Arrow() const { return FArrow; }
    void UI_ApplyColorScheme();

Q_SIGNALS:
    // The caption or its arrow was clicked.
    void ToggleRequested(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int FIndex;
    bool FOpen = true;
    QWidget *FHeader;
    QLabel *FCaption;
    TAnimatedArrow *FArrow;
    QWidget *FContent;
};
