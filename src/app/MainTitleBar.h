// SPDX-License-Identifier: MIT
#pragma once

#include "foundation/ColorScheme.h"

#include <QPoint>
#include <QWidget>

class QLabel;
class TWindowControlButton;

// The top strip of the frameless main window: the logo in the middle, minimise and close on the
// right. Its free area moves the window.
class TMainTitleBar : public QWidget
{
    Q_OBJECT

public:
    explicit TMainTitleBar(QWidget *parent = nullptr);

    // The screen's pixels per inch; the bar and its parts are laid out for 96 and scaled from it.
    void SetPpi(int ppi);
    int Ppi() const { return FPpi; }
    // The companion suite's neutral mark replaces the program's logo.
    void SetCompanionMode(bool companionMode);
    void ApplyColors(const TColorPalette &palette);

    bool IsLogoVisible() const;
    QLabel *Logo() const { return FLogo; }
    TWindowControlButton *MinimizeButton() const { return FMinimize; }
    TWindowControlButton *CloseButton() const { return FClose; }

Q_SIGNALS:
    void LogoClick();
    void MinimizeClick();
    void CloseClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void UpdateLogo();
    void LayoutParts();

    QLabel *FLogo = nullptr;
    TWindowControlButton *FMinimize = nullptr;
    TWindowControlButton *FClose = nullptr;
    TColorPalette FPalette;
    int FPpi = 96;
    bool FCompanionMode = false;
    // Set while the window follows the pointer by hand, where the window system offers no move.
    bool FDragging = false;
    QPoint FDragOffset;
};
