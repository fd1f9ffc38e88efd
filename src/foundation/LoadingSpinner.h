// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

// A busy indicator: an arc running round a faint ring, in the scheme's accent and text colours
// over the background it sits on. It animates only while it is visible.
class TLoadingSpinner : public QWidget
{
    Q_OBJECT

public:
    explicit TLoadingSpinner(QWidget *parent = nullptr);

    // The spinner's edge in device pixels for a monitor of the given size in device pixels and
    // its pixels per inch: 60 on ordinary screens, 80 on dense or large ones, 120 on 4K. Large
    // monitors get the bigger spinner even at 96 ppi, where it would look lost otherwise.
    static int SizeClass(int ppi, int monitorWidth, int monitorHeight);

    // Chooses the size for the monitor the spinner is on and the colours for the scheme.
    void ApplyTheme(bool Dark, const QColor &Background);

    bool Dark() const { return FDark; }
    const QColor &Background() const { return FBackground; }
    int SpinnerSizeClass() const { return FSizeClass; }
    bool IsAnimating() const { return FTimer.isActive(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    bool FDark = false;
    QColor FBackground;
    int FSizeClass = 60;
    QTimer FTimer;
    QElapsedTimer FClock;
};
