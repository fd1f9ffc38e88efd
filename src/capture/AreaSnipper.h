// SPDX-License-Identifier: MIT
#pragma once

#include "Snipper.h"

#include <QColor>
#include <QPoint>
#include <QRegion>

// The free-size capture: a drag with the left button over the dimmed desktop picks a rectangle
// of at least 3 x 3 pixels, shown at full brightness while dragging; a thin cross-hair follows
// the pointer across all monitors.
class TAreaSnipper : public TSnipper
{
    Q_OBJECT

public:
    static constexpr int MinimumSize = 3;
    // The cross-hair pen.
    static constexpr QRgb CrossHairColor = 0xFF8FA9C9; // red 143, green 169, blue 201

    TAreaSnipper(TSnipperContext &context, QWidget *owner);

    void GetSnippedImage(QImage &bitmap) const { CopySelection(bitmap); }

    // What a pointer move from Old to Now must repaint on a screen of Size: the rows around both
    // positions across the whole width and the columns around both across the whole height.
    // The moving corner of a selection always lies on the cross-hair, so this also covers every
    // change of the selection.
    static QRegion ChangedBands(const QPoint &old, const QPoint &now, const QSize &size);

    bool IsSnipping() const { return FSnippingMode; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void ComposeArea(const QRect &area, QImage &target) override;
    void ResetSnip() override;

private:
    QRect RectangleTo(const QPoint &position) const;

    QPoint FSnippingOrigin;
    bool FSnippingMode = false;
    QPoint FMousePosition;
};
