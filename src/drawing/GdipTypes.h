// SPDX-License-Identifier: MIT
#pragma once

// Value types of the drawing layer: colours, geometry and the enumerations shared by its objects.
//
// Objects of the layer (graphics surfaces, bitmaps, paths, pens, brushes, ...) are classes named
// TGP...; callers hold them through the IGP... aliases, which are std::shared_ptr of those
// classes. A reference shares the object, and the object goes when the last reference goes, so
// a bitmap handed to an annotation stays alive as long as anyone draws from it.

#include <QPointF>
#include <QRectF>
#include <QtGlobal>

#include <memory>

using TGPColor = quint32; // ARGB: alpha in bits 24-31, red 16-23, green 8-15, blue 0-7
using TColor = quint32; // user-interface colour: red in bits 0-7, blue in bits 16-23

constexpr TGPColor MakeColor(quint8 a, quint8 r, quint8 g, quint8 b)
{
    return (TGPColor(a) << 24) | (TGPColor(r) << 16) | (TGPColor(g) << 8) | TGPColor(b);
}
constexpr TGPColor MakeColor(quint8 r, quint8 g, quint8 b)
{
    return MakeColor(255, r, g, b);
}
// A TColor keeps red in the low byte; swapping red and blue gives the ARGB layout.
constexpr TGPColor MakeColor(TColor color, quint8 alpha = 255)
{
    return MakeColor(
        alpha, quint8(color & 0xFF), quint8((color >> 8) & 0xFF), quint8((color >> 16) & 0xFF));
}
constexpr quint8 GetAlpha(TGPColor c)
{
    return quint8(c >> 24);
}
constexpr quint8 GetRed(TGPColor c)
{
    return quint8(c >> 16);
}
constexpr quint8 GetGreen(TGPColor c)
{
    return quint8(c >> 8);
}
constexpr quint8 GetBlue(TGPColor c)
{
    return quint8(c);
}
constexpr TColor ColorToTColor(TGPColor c)
{
    return TColor(GetRed(c)) | (TColor(GetGreen(c)) << 8) | (TColor(GetBlue(c)) << 16);
}

struct TGPPoint
{
    int X = 0;
    int Y = 0;
};
struct TGPPointF
{
    float X = 0;
    float Y = 0;
    QPointF ToQt() const { return {X, Y}; }
};
struct TGPSizeF
{
    float Width = 0;
    float Height = 0;
};
struct TGPRect
{
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
};
struct TGPRectF
{
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;
    QRectF ToQt() const { return {X, Y, Width, Height}; }
    static TGPRectF FromQt(const QRectF &r)
    {
        return {float(r.x()), float(r.y()), float(r.width()), float(r.height())};
    }
};

constexpr TGPPoint MakePoint(int x, int y)
{
    return {x, y};
}
constexpr TGPPointF MakePoint(float x, float y)
{
    return {x, y};
}
constexpr TGPRect MakeRect(int x, int y, int w, int h)
{
    return {x, y, w, h};
}
constexpr TGPRectF MakeRect(float x, float y, float w, float h)
{
    return {x, y, w, h};
}
inline TGPRectF MakeRectF(const TGPRect &r)
{
    return {float(r.X), float(r.Y), float(r.Width), float(r.Height)};
}

enum class TGPPixelFormat
{
    PixelFormat24bppRGB,
    PixelFormat32bppRGB,
    PixelFormat32bppARGB,
    PixelFormat32bppPARGB
};
enum class TGPFillMode
{
    FillModeAlternate,
    FillModeWinding
};
enum class TGPWrapMode
{
    WrapModeTile,
    WrapModeTileFlipX,
    WrapModeTileFlipY,
    WrapModeTileFlipXY,
    WrapModeClamp
};
enum class TGPLinearGradientMode
{
    LinearGradientModeHorizontal,
    LinearGradientModeVertical,
    LinearGradientModeForwardDiagonal,
    LinearGradientModeBackwardDiagonal
};
enum class TGPMatrixOrder
{
    MatrixOrderPrepend,
    MatrixOrderAppend
};
enum class TGPCombineMode
{
    CombineModeReplace,
    CombineModeIntersect,
    CombineModeUnion,
    CombineModeXor,
    CombineModeExclude,
    CombineModeComplement
};
enum class TGPUnit
{
    UnitWorld,
    UnitDisplay,
    UnitPixel,
    UnitPoint,
    UnitInch,
    UnitDocument,
    UnitMillimeter
};
enum class TGPSmoothingMode
{
    SmoothingModeDefault,
    SmoothingModeHighSpeed,
    SmoothingModeHighQuality,
    SmoothingModeNone,
    SmoothingModeAntiAlias,
    SmoothingModeAntiAlias8x8
};
enum class TGPInterpolationMode
{
    InterpolationModeDefault,
    InterpolationModeLowQuality,
    InterpolationModeHighQuality,
    InterpolationModeBilinear,
    InterpolationModeBicubic,
    InterpolationModeNearestNeighbor,
    InterpolationModeHighQualityBilinear,
    InterpolationModeHighQualityBicubic
};
enum class TGPPixelOffsetMode
{
    PixelOffsetModeDefault,
    PixelOffsetModeHighSpeed,
    PixelOffsetModeHighQuality,
    PixelOffsetModeNone,
    PixelOffsetModeHalf
};
enum class TGPCompositingMode
{
    CompositingModeSourceOver,
    CompositingModeSourceCopy
};
enum class TGPCompositingQuality
{
    CompositingQualityDefault,
    CompositingQualityHighSpeed,
    CompositingQualityHighQuality,
    CompositingQualityGammaCorrected,
    CompositingQualityAssumeLinear
};
enum class TGPTextRenderingHint
{
    TextRenderingHintSystemDefault,
    TextRenderingHintSingleBitPerPixelGridFit,
    TextRenderingHintSingleBitPerPixel,
    TextRenderingHintAntiAliasGridFit,
    TextRenderingHintAntiAlias,
    TextRenderingHintClearTypeGridFit
};
enum class TGPLineJoin
{
    LineJoinMiter,
    LineJoinBevel,
    LineJoinRound,
    LineJoinMiterClipped
};
enum class TGPLineCap
{
    LineCapFlat,
    LineCapSquare,
    LineCapRound,
    LineCapTriangle,
    LineCapCustom
};
enum class TGPDashStyle
{
    DashStyleSolid,
    DashStyleDash,
    DashStyleDot,
    DashStyleDashDot,
    DashStyleDashDotDot,
    DashStyleCustom
};
enum class TGPRotateFlipType
{
    RotateNoneFlipNone,
    Rotate90FlipNone,
    Rotate180FlipNone,
    Rotate270FlipNone,
    RotateNoneFlipX,
    Rotate90FlipX,
    Rotate180FlipX,
    Rotate270FlipX
};
enum class TGPHatchStyle
{
    HatchStyleHorizontal,
    HatchStyleVertical,
    HatchStyleForwardDiagonal,
    HatchStyleBackwardDiagonal,
    HatchStyleCross,
    HatchStyleDiagonalCross
};

class TGPGraphics;
class TGPImage;
class TGPBitmap;
class TGPGraphicsPath;
class TGPPen;
class TGPBrush;
class TGPSolidBrush;
class TGPLinearGradientBrush;
class TGPPathGradientBrush;
class TGPTextureBrush;
class TGPHatchBrush;
class TGPMatrix;
class TGPRegion;
class TGPFont;
class TGPFontFamily;
class TGPStringFormat;
class TGPImageAttributes;
class TGPCustomLineCap;
class TGPColorBlend;
class TGPBlend;

using IGPGraphics = std::shared_ptr<TGPGraphics>;
using IGPImage = std::shared_ptr<TGPImage>;
using IGPBitmap = std::shared_ptr<TGPBitmap>;
using IGPGraphicsPath = std::shared_ptr<TGPGraphicsPath>;
using IGPPen = std::shared_ptr<TGPPen>;
using IGPBrush = std::shared_ptr<TGPBrush>;
using IGPSolidBrush = std::shared_ptr<TGPSolidBrush>;
using IGPLinearGradientBrush = std::shared_ptr<TGPLinearGradientBrush>;
using IGPPathGradientBrush = std::shared_ptr<TGPPathGradientBrush>;
using IGPTextureBrush = std::shared_ptr<TGPTextureBrush>;
using IGPHatchBrush = std::shared_ptr<TGPHatchBrush>;
using IGPMatrix = std::shared_ptr<TGPMatrix>;
using IGPRegion = std::shared_ptr<TGPRegion>;
using IGPFont = std::shared_ptr<TGPFont>;
using IGPFontFamily = std::shared_ptr<TGPFontFamily>;
using IGPStringFormat = std::shared_ptr<TGPStringFormat>;
using IGPImageAttributes = std::shared_ptr<TGPImageAttributes>;
using IGPCustomLineCap = std::shared_ptr<TGPCustomLineCap>;
using IGPColorBlend = std::shared_ptr<TGPColorBlend>;
using IGPBlend = std::shared_ptr<TGPBlend>;

// Base of every object of the layer: objects are shared by reference, never copied.
class TGdiplusBase
{
public:
    TGdiplusBase() = default;
    virtual ~TGdiplusBase() = default;
    TGdiplusBase(const TGdiplusBase &) = delete;
    TGdiplusBase &operator=(const TGdiplusBase &) = delete;
};
