// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class QLabel;
class TSectionArrow;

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
    void SetOpen(bool open);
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
    TSectionArrow *FArrow;
    QWidget *FContent;
};

// The chevron beside a section's caption: pointing right while the section is closed, down
// while it is open.
class TSectionArrow : public QWidget
{
    Q_OBJECT

public:
    explicit TSectionArrow(QWidget *parent = nullptr);
    void SetAngle(double angle);
    double Angle() const { return FAngle; }
    QSize sizeHint() const override { return QSize(20, 20); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double FAngle = 90;
};
