// SPDX-License-Identifier: MIT
#include "Snipper.h"

#include "foundation/MessageDialog.h"
#include "platform/X11Screen.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// Halves every byte of Count 32-bit words and sets the top byte of each to Top. GCC's -O2 does
// not vectorise loops of unknown length, so the 16-byte steps are written out: 4K dims in under
// a millisecond this way against 8 ms for the plain loop.
void DimWords(const uint8_t *source, uint8_t *target, size_t count, uint32_t keepMask, uint32_t top)
{
    using TVector = uint32_t __attribute__((vector_size(16)));
    const TVector mask = {keepMask, keepMask, keepMask, keepMask};
    const TVector fill = {top, top, top, top};
    size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        TVector words;
        std::memcpy(&words, source + i * 4, sizeof words);
        words = ((words >> 1) & mask) | fill;
        std::memcpy(target + i * 4, &words, sizeof words);
    }
    for (; i < count; ++i) {
        uint32_t word;
        std::memcpy(&word, source + i * 4, 4);
        word = ((word >> 1) & keepMask) | top;
        std::memcpy(target + i * 4, &word, 4);
    }
}

void CopyPixels(const QImage &source, QImage &target, const QRect &area)
{
    const int bytesPerPixel = source.depth() / 8;
    const size_t length = static_cast<size_t>(area.width()) * bytesPerPixel;
    for (int y = area.top(); y <= area.bottom(); ++y)
        std::memcpy(target.scanLine(y) + static_cast<size_t>(area.left()) * bytesPerPixel,
            source.constScanLine(y) + static_cast<size_t>(area.left()) * bytesPerPixel, length);
}

} // namespace

QRect GetVirtualScreenRect(IScreenGrabber &grabber)
{
    return grabber.VirtualScreenRect();
}

void GrabScreenRect(IScreenGrabber &grabber, const QRect &screenRect, QImage &bitmap)
{
    grabber.GrabScreenRect(screenRect, bitmap);
}

void MakeDimmedCopy(const QImage &source, QImage &target)
{
    Q_ASSERT(source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_RGB888);
    if (target.size() != source.size() || target.format() != source.format())
        target = QImage(source.size(), source.format());
    const bool padded = source.format() == QImage::Format_RGB32;
    // RGB32 keeps its opaque top byte; RGB888 rows are plain bytes, halved four at a time.
    const uint32_t keepMask = padded ? 0x007F7F7Fu : 0x7F7F7F7Fu;
    const uint32_t top = padded ? 0xFF000000u : 0u;
    const size_t rowBytes = static_cast<size_t>(source.width()) * (padded ? 4 : 3);
    for (int y = 0; y < source.height(); ++y) {
        const uint8_t *from = source.constScanLine(y);
        uint8_t *to = target.scanLine(y);
        DimWords(from, to, rowBytes / 4, keepMask, top);
        for (size_t i = rowBytes / 4 * 4; i < rowBytes; ++i)
            to[i] = from[i] >> 1;
    }
}

QString SnipperErrorText(const QString &message, const QString &place, const QString &action)
{
    QString text = QStringLiteral("ERROR\n%1\n\nin %2").arg(message, place);
    if (!action.isEmpty())
        text += QStringLiteral(" during ") + action;
    return text;
}

void ShowSnipperError(const TSnipperErrorBox &errorBox, const std::exception &error,
    const QString &place, const QString &action)
{
    const QString text = SnipperErrorText(QString::fromUtf8(error.what()), place, action);
    if (errorBox)
        errorBox(text);
    else
        MessageDialog(text, mtError, ButtonBit(mbOK));
}

TSnipper::TSnipper(TSnipperContext &context, QWidget *owner)
    : QDialog(owner)
    , FContext(context)
{
    // Not managed by the window manager: it would keep the overlay inside one monitor and let
    // other "always on top" windows over it. Keyboard input is grabbed once it shows.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
        | Qt::X11BypassWindowManagerHint);
    setAttribute(Qt::WA_OpaquePaintEvent); // every paint covers its whole area
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setMouseTracking(true);
}

void TSnipper::BeginSnip()
{
    if (FFGScreenImage.isNull() && FBGScreenImage.isNull() && FScreenBuffer.isNull()) {
        FFGScreenImage = std::move(FContext.Bitmaps.FGScreenImage);
        FBGScreenImage = std::move(FContext.Bitmaps.BGScreenImage);
        FScreenBuffer = std::move(FContext.Bitmaps.ScreenBuffer);
    }
    _SnippingRect = QRect();
    FNativePointer.clear();
    try {
        if (!FContext.Grabber)
            throw std::runtime_error("No X display is available.");
        const QRect screen = GetVirtualScreenRect(*FContext.Grabber);
        if (screen.isEmpty())
            throw std::runtime_error("The screen has no size.");
        FScreenOrigin = screen.topLeft();
        FScreenWidth = screen.width();
        FScreenHeight = screen.height();
        const qreal ratio = devicePixelRatioF();
        setGeometry(QRectF(QPointF(screen.topLeft()) / ratio, QSizeF(screen.size()) / ratio)
                        .toAlignedRect());
        GrabScreenRect(*FContext.Grabber, screen, FFGScreenImage);
        if (FFGScreenImage.format() != QImage::Format_RGB32)
            FFGScreenImage = FFGScreenImage.convertToFormat(QImage::Format_RGB32);
        MakeDimmedCopy(FFGScreenImage, FBGScreenImage);
        if (FScreenBuffer.size() != screen.size()
            || FScreenBuffer.format() != FBGScreenImage.format())
            FScreenBuffer = QImage(screen.size(), FBGScreenImage.format());
        if (FFGScreenImage.isNull() || FBGScreenImage.isNull() || FScreenBuffer.isNull())
            throw std::runtime_error("Not enough memory for the screen picture.");
        ResetSnip();
    } catch (const std::exception &error) {
        ShowSnipperError(FContext.ErrorBox, error, QStringLiteral(".C"));
        throw;
    }
}

void TSnipper::EndSnip()
{
    if (FFGScreenImage.isNull() && FBGScreenImage.isNull() && FScreenBuffer.isNull())
        return;
    FContext.Bitmaps.FGScreenImage = std::move(FFGScreenImage);
    FContext.Bitmaps.BGScreenImage = std::move(FBGScreenImage);
    FContext.Bitmaps.ScreenBuffer = std::move(FScreenBuffer);
    FFGScreenImage = QImage();
    FBGScreenImage = QImage();
    FScreenBuffer = QImage();
}

void TSnipper::hideEvent(QHideEvent *event)
{
    releaseKeyboard();
    QDialog::hideEvent(event);
}

TSnipper::~TSnipper()
{
    EndSnip();
}
void TSnipper::Accept()
{
    if (!_SnippingRect.isEmpty())
        done(QDialog::Accepted);
}

void TSnipper::CancelSnip()
{
    done(QDialog::Rejected);
}

void TSnipper::CopySelection(QImage &bitmap) const
{
    if (_SnippingRect.isEmpty()) {
        bitmap = QImage();
        return;
    }
    bitmap = FFGScreenImage.copy(_SnippingRect).convertToFormat(QImage::Format_RGB888);
}

void TSnipper::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        CancelSnip();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TSnipper::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // An override-redirect window gets no focus from the window manager; the grab only works
    // once the server has mapped it.
    QTimer::singleShot(0, this, [this] {
        activateWindow();
        grabKeyboard();
    });
}

void TSnipper::paintEvent(QPaintEvent *event)
{
    const qreal ratio = devicePixelRatioF();
    const QRect bounds(0, 0, FScreenWidth, FScreenHeight);
    QPainter painter(this);
    for (const QRect &logical : event->region()) {
        const QRect area
            = QRectF(QPointF(logical.topLeft()) * ratio, QSizeF(logical.size()) * ratio)
                  .toAlignedRect()
            & bounds;
        if (area.isEmpty())
            continue;
        ComposeBuffer(area);
        painter.drawImage(QRectF(QPointF(area.topLeft()) / ratio, QSizeF(area.size()) / ratio),
            FScreenBuffer, area);
    }
}

void TSnipper::ComposeDimmedAndBright(const QRect &area, const QRect &bright)
{
    CopyPixels(FBGScreenImage, FScreenBuffer, area);
    const QRect lit = area & bright;
    if (!lit.isEmpty())
        CopyPixels(FFGScreenImage, FScreenBuffer, lit);
}

QPoint TSnipper::ToScreenPixels(const QPointF &position) const
{
    const QPointF scaled = position * devicePixelRatioF();
    return {qFloor(scaled.x()), qFloor(scaled.y())};
}

bool TSnipper::nativeEvent(const QByteArray &eventType, void *message, qintptr *result)
{
    if (const std::optional<TX11PointerEvent> pointer = DecodeX11PointerEvent(eventType, message)) {
        constexpr int Kept = 64;
        if (FNativePointer.size() >= Kept)
            FNativePointer.removeFirst();
        FNativePointer.append(*pointer);
    }
    return QDialog::nativeEvent(eventType, message, result);
}

QPoint TSnipper::ToScreenPixels(const QMouseEvent &event)
{
    TX11PointerEvent::TKind kind = TX11PointerEvent::Motion;
    if (event.type() == QEvent::MouseButtonPress || event.type() == QEvent::MouseButtonDblClick)
        kind = TX11PointerEvent::Press;
    else if (event.type() == QEvent::MouseButtonRelease)
        kind = TX11PointerEvent::Release;
    // Entries older than this event belong to events Qt dropped (compressed motion).
    const quint64 time = event.timestamp();
    FNativePointer.removeIf(
        [time](const TX11PointerEvent &pointer) { return pointer.Time < time; });

    // Several events share a millisecond, and Qt sends a move of its own with a press that
    // lands elsewhere; so the server's event must also agree with Qt's rounded position.
    const qreal ratio = devicePixelRatioF();
    const auto agrees = [&](const TX11PointerEvent &pointer) {
        const QPointF logical = QPointF(pointer.RootPosition - FScreenOrigin) / ratio;
        return pointer.Time == time && std::abs(logical.x() - event.position().x()) <= 1
            && std::abs(logical.y() - event.position().y()) <= 1;
    };
    for (const bool sameKind : {true, false})
        for (const TX11PointerEvent &pointer : std::as_const(FNativePointer))
            if ((!sameKind || pointer.Kind == kind) && agrees(pointer))
                return pointer.RootPosition - FScreenOrigin;
    return ToScreenPixels(event.position());
}

void TSnipper::RepaintPixels(const QRect &area)
{
    const qreal ratio = devicePixelRatioF();
    update(QRectF(QPointF(area.topLeft()) / ratio, QSizeF(area.size()) / ratio).toAlignedRect());
}

void TSnipper::ReportError(const std::exception &error, const QString &place)
{
    // The box would open underneath the overlay, which stays above every managed window.
    releaseKeyboard();
    lower();
    ShowSnipperError(FContext.ErrorBox, error, place);
    raise();
    activateWindow();
    grabKeyboard();
}
