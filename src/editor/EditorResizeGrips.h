// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class QWindow;

// Lets the user resize the borderless editor window from a grip along its edges: the pointer
// takes the matching resize shape there, and pressing hands the resize to the window manager.
// A maximised window has no grips.
class TEditorResizeGrips : public QObject
{
    Q_OBJECT

public:
    explicit TEditorResizeGrips(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void WatchWindowHandle();
    bool HandleMouse(QEvent *event);

    QPointer<QWidget> FWindow;
    QWindow *FWatched = nullptr;
};
