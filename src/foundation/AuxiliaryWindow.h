// SPDX-License-Identifier: MIT
#pragma once

#include "WindowStyle.h"

#include <QObject>
#include <QPointer>
#include <QRect>

class QLabel;
class QWidget;
class QWindow;
class TWindowControlButton;

// Turns a window into a frameless one with the program's own title bar (caption, maximise and
// close buttons), a 1-px frame in the scheme's window-border colour, dragging by the title,
// resizing from 6-px edge zones, and a maximised size that is the monitor's work area. The
// window's own layout keeps working: the frame only reserves the title and border around it.
class TOV9AuxiliaryWindow : public QObject
{
    Q_OBJECT

public:
    static constexpr int TitleHeight = 40;
    static constexpr int FrameBorderWidth = 1;
    static constexpr int ResizeZone = 6;

    explicit TOV9AuxiliaryWindow(QWidget *form);
    ~TOV9AuxiliaryWindow() override;

    // Lays out the title for the current size and colours, and copies the window's caption.
    void Refresh();

    QWidget *Title() const { return FTitle; }
    QLabel *Caption() const { return FCaption; }
    TWindowControlButton *CloseButton() const { return FClose; }
    TWindowControlButton *MaximizeButton() const { return FMaximize; }

    bool IsMaximized() const { return FMaximized; }
    void SetMaximized(bool maximized);
    // With the standard frame the desktop draws the window's border and title instead.
    void SetStandardFrame(bool standardFrame);
    bool HasStandardFrame() const { return FStandardFrame; }

    // The edges whose resize zone holds Position in a window of Size (empty: none).
    static Qt::Edges ResizeEdgesAt(QPoint position, QSize size, int zone);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ApplyFrameMargins();
    void WatchWindowHandle();
    bool HandleWindowMouse(QEvent *event);
    void PaintFrame();

    QPointer<QWidget> FForm;
    QWidget *FTitle = nullptr;
    QLabel *FCaption = nullptr;
    TWindowControlButton *FClose = nullptr;
    TWindowControlButton *FMaximize = nullptr;
    QWindow *FWatchedWindow = nullptr;
    QRect FNormalGeometry;
    bool FMaximized = false;
    bool FStandardFrame = false;
    bool FUpdating = false;
};
