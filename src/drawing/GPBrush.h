// SPDX-License-Identifier: MIT
#pragma once

#include "drawing/GdipTypes.h"

#include <QBrush>
#include <QImage>
#include <QPainterPath>
#include <QTransform>

#include <vector>

class QPainter;

// Colours at positions 0..1 for gradients of more than two colours.
class TGPColorBlend : public TGdiplusBase
{
public:
    // Raises InvalidParameter unless both lists have the same length (two or more), the
    // positions rise from 0 to 1.
    TGPColorBlend(std::vector<TGPColor> colors, std::vector<float> positions);
    const std::vector<TGPColor> &Colors() const { return FColors; }
    const std::vector<float> &Positions() const { return FPositions; }

private:
    std::vector<TGPColor> FColors;
    std::vector<float> FPositions;
};

// How much of the second colour (0..1) to take at positions 0..1.
class TGPBlend : public TGdiplusBase
{
public:
    TGPBlend(std::vector<float> factors, std::vector<float> positions);
    // The bell shape made of two normal curves that peaks with scale at focus.
    static IGPBlend SigmaBell(float focus, float scale);
    // Straight rise to scale at focus and straight fall after it.
    static IGPBlend Triangular(float focus, float scale);
    const std::vector<float> &Factors() const { return FFactors; }
    const std::vector<float> &Positions() const { return FPositions; }
    float FactorAt(float position) const;

private:
    std::vector<float> FFactors;
    std::vector<float> FPositions;
};

class TGPBrush : public TGdiplusBase
{
public:
    // Fills shape, given in the painter's current coordinates.
    virtual void Fill(QPainter &painter, const QPainterPath &shape) const;
    // The Qt brush that paints like this one, for pens and text.
    virtual QBrush ToQBrush() const = 0;

    // Brush transform, used by the gradient and texture brushes.
    void SetTransform(const TGPMatrix &matrix);
    IGPMatrix GetTransform() const;
    void ResetTransform() { FTransform.reset(); }
    void MultiplyTransform(
        const TGPMatrix &matrix, TGPMatrixOrder order = TGPMatrixOrder::MatrixOrderPrepend);
    void TranslateTransform(
        float dx, float dy, TGPMatrixOrder order = TGPMatrixOrder::MatrixOrderPrepend);
    void ScaleTransform(
        float sx, float sy, TGPMatrixOrder order = TGPMatrixOrder::MatrixOrderPrepend);
    void RotateTransform(float degrees, TGPMatrixOrder order = TGPMatrixOrder::MatrixOrderPrepend);

protected:
    QTransform FTransform;
};

class TGPSolidBrush : public TGPBrush
{
public:
    explicit TGPSolidBrush(TGPColor color)
        : FColor(color)
    {
    }
    static IGPSolidBrush Create(TGPColor color) { return std::make_shared<TGPSolidBrush>(color); }
    TGPColor GetColor() const { return FColor; }
    void SetColor(TGPColor color) { FColor = color; }
    QBrush ToQBrush() const override;

private:
    TGPColor FColor;
};

class TGPHatchBrush : public TGPBrush
{
public:
    TGPHatchBrush(TGPHatchStyle style, TGPColor foreColor, TGPColor backColor = 0xFF000000);
    void Fill(QPainter &painter, const QPainterPath &shape) const override;
    QBrush ToQBrush() const override;

private:
    TGPHatchStyle FStyle;
    TGPColor FForeColor;
    TGPColor FBackColor;
};

class TGPTextureBrush : public TGPBrush
{
public:
    // The image is copied: later drawing on it does not change the brush.
    explicit TGPTextureBrush(
        const TGPImage &image, TGPWrapMode wrapMode = TGPWrapMode::WrapModeTile);
    void SetWrapMode(TGPWrapMode mode) { FWrapMode = mode; }
    TGPWrapMode GetWrapMode() const { return FWrapMode; }
    void Fill(QPainter &painter, const QPainterPath &shape) const override;
    QBrush ToQBrush() const override;

    // The tile for a wrap mode: the image, or it mirrored into a 2x1, 1x2 or 2x2 block.
    static QImage WrapTile(const QImage &image, TGPWrapMode mode);

private:
    QImage FImage;
    TGPWrapMode FWrapMode;
};

// Straight (not premultiplied) interpolation of two colours; t in 0..1.
TGPColor LerpGPColor(TGPColor a, TGPColor b, float t);
