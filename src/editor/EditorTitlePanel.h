// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class QLabel;
class TWindowControlButton;

// The editor's own title bar: the window's title and the minimise, maximise and close buttons.
// Dragging it moves the window; a double click toggles between maximised and normal.
class TEditorTitlePanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int PanelHeight = 40;

    explicit TEditorTitlePanel(QWidget *parent = nullptr);

    void SetTitle(const QString &title);
    // The maximise button shows the restore symbol while the window is maximised.
    void SetMaximizedLook(bool maximized);
    void UI_ApplyColorScheme();

    TWindowControlButton *CloseButton() const { return FClose; }
    TWindowControlButton *MaximizeButton() const { return FMaximize; }

Q_SIGNALS:
    void MinimizeClicked();
    void MaximizeClicked();
    void CloseClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QLabel *FTitle;
    TWindowControlButton *FMinimize;
    TWindowControlButton *FMaximize;
    TWindowControlButton *FClose;
};
