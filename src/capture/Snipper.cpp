// SPDX-License-Identifier: MIT
#include "Snipper.h"

#include "ScreenMapping.h"
#include "SnipperPane.h"
#include "foundation/MessageDialog.h"
#include "foundation/Translate.h"
#include "platform/CaptureTiming.h"
#include "platform/DesktopPlatform.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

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

// Rows composed per step of a paint: a strip of 4K width stays in the cache.
constexpr int StripRows = 32;

// The logical area of a window showing View that covers Pixels (overlay pixels).
QRect LogicalRect(const QRect &pixels, const TOutputView &view)
{
    return QRectF((QPointF(pixels.topLeft()) - view.Origin) / view.Scale, QSizeF(pixels.size()) / view.Scale)
        .toAlignedRect();
}

} // namespace

void DimPixels(const QRgb *source, QRgb *target, int count)
{
    DimWords(reinterpret_cast<const uint8_t *>(source), reinterpret_cast<uint8_t *>(target),
        static_cast<size_t>(count), 0x007F7F7Fu, 0xFF000000u);
}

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
    if (errorBox) {
        errorBox(text);
        return;
    }
    // The overlay's box has a title of its own, not the message dialog's catalogue title "Error"
    // (the same in English, translated apart).
    const std::unique_ptr<TOV9MessageForm> box(
        CreateMessageDialog(text, mtError, ButtonBit(mbOK), mbOK, nullptr));
    box->setWindowTitle(SnipperErrorTitle());
    box->exec();
}

QString SnipperErrorTitle()
{
    return Translate(QStringLiteral("Error"), QStringLiteral("Capturo.error"));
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
    _SnippingRect = QRect();
    FNativePointer.clear();
    FFGScreenImage = QImage();
    try {
        if (!FContext.Grabber)
            throw std::runtime_error("No X display is available.");
        const QRect screen = GetVirtualScreenRect(*FContext.Grabber);
        if (screen.isEmpty())
            throw std::runtime_error("The screen has no size.");
        FScreenOrigin = screen.topLeft();
        FScreenWidth = screen.width();
        FScreenHeight = screen.height();
        FOutputs = FContext.Grabber->OutputViews();
        if (FOutputs.isEmpty()) {
            // Through the screen Qt maps the window with: at a scale other than 1 a screen's
            // logical corner is not its physical corner divided by the scale.
            PlaceOverPhysicalRect(*this, screen);
        } else {
            PlaceOnOutputs();
        }
        FFGScreenImage = FContext.Grabber->GrabScreen(screen);
        MarkCaptureTime("screen grabbed");
        if (FFGScreenImage.format() != QImage::Format_RGB32)
            FFGScreenImage = FFGScreenImage.convertToFormat(QImage::Format_RGB32);
        if (FFGScreenImage.isNull() || FFGScreenImage.size() != screen.size())
            throw std::runtime_error("Not enough memory for the screen picture.");
        ResetSnip();
    } catch (const std::exception &error) {
        FFGScreenImage = QImage();
        ShowSnipperError(FContext.ErrorBox, error, QStringLiteral(".C"));
        throw;
    }
}

void TSnipper::PlaceOnOutputs()
{
    const TOutputView &first = FOutputs.first();
    setScreen(first.Screen);
    setGeometry(first.Screen->geometry());
    setWindowState(windowState() | Qt::WindowFullScreen);
    // Panes are made anew only when the outputs changed.
    const bool same = FPanes.size() + 1 == size_t(FOutputs.size())
        && std::equal(FPanes.begin(), FPanes.end(), FOutputs.begin() + 1, [](const auto &pane, const TOutputView &view) {
               return pane->View().Screen == view.Screen && pane->View().Origin == view.Origin
                   && pane->View().Scale == view.Scale;
           });
    if (same)
        return;
    FPanes.clear();
    for (qsizetype i = 1; i < FOutputs.size(); ++i)
        FPanes.push_back(std::make_unique<TSnipperPane>(*this, FOutputs.at(i)));
}

TOutputView TSnipper::OwnView() const
{
    if (!FOutputs.isEmpty())
        return FOutputs.first();
    return TOutputView {nullptr, QPointF(0, 0), devicePixelRatioF()};
}

void TSnipper::EndSnip()
{
    // The picture may be the grabber's own memory, which the next grab overwrites.
    FFGScreenImage = QImage();
}

void TSnipper::hideEvent(QHideEvent *event)
{
    for (const auto &pane : FPanes)
        pane->hide();
    releaseKeyboard();
    QDialog::hideEvent(event);
}

TSnipper::~TSnipper() = default;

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
    if (!FFGScreenImage.rect().contains(_SnippingRect)) { // black beyond the screen's edge
        bitmap = FFGScreenImage.copy(_SnippingRect).convertToFormat(QImage::Format_RGB888);
        return;
    }
    // Converted straight from the frozen picture: one copy instead of two.
    const QRect &area = _SnippingRect;
    const QImage view(FFGScreenImage.constScanLine(area.top()) + area.left() * 4, area.width(),
        area.height(), FFGScreenImage.bytesPerLine(), QImage::Format_RGB32);
    bitmap = view.convertToFormat(QImage::Format_RGB888);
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
    for (const auto &pane : FPanes)
        pane->ShowOnOutput();
    MarkCaptureTime("overlay shown");
    // An override-redirect window gets no focus from the window manager; the grab only works
    // once the server has mapped it.
    QTimer::singleShot(0, this, [this] {
        activateWindow();
        grabKeyboard();
    });
}

void TSnipper::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    PaintPicture(painter, event->region(), OwnView());
}

void TSnipper::PaintPicture(QPainter &painter, const QRegion &region, const TOutputView &view)
{
    const QRect bounds(0, 0, FScreenWidth, FScreenHeight);
    QImage &strip = FContext.Strip;
    for (const QRect &logical : region) {
        const QRect area
            = QRectF(view.Origin + QPointF(logical.topLeft()) * view.Scale, QSizeF(logical.size()) * view.Scale)
                  .toAlignedRect()
            & bounds;
        if (area.isEmpty())
            continue;
        if (strip.width() < area.width() || strip.height() < StripRows)
            strip = QImage(std::max(area.width(), FScreenWidth), StripRows, QImage::Format_RGB32);
        for (int top = area.top(); top <= area.bottom(); top += StripRows) {
            const QRect rows(
                area.left(), top, area.width(), std::min(StripRows, area.bottom() + 1 - top));
            ComposeArea(rows, strip);
            painter.drawImage(QRectF((QPointF(rows.topLeft()) - view.Origin) / view.Scale,
                                  QSizeF(rows.size()) / view.Scale),
                strip, QRect(QPoint(0, 0), rows.size()));
        }
    }
    MarkCaptureTime("overlay painted");
}

void TSnipper::PointerFromPane(const QMouseEvent &event, const QPointF &picture)
{
    const TOutputView own = OwnView();
    QMouseEvent forwarded(event.type(), (picture - own.Origin) / own.Scale, event.globalPosition(),
        event.button(), event.buttons(), event.modifiers());
    forwarded.setTimestamp(event.timestamp());
    FPanePointer = picture;
    QCoreApplication::sendEvent(this, &forwarded);
    FPanePointer.reset();
}

void TSnipper::KeyFromPane(const QKeyEvent &event)
{
    QKeyEvent forwarded(event.type(), event.key(), event.modifiers(), event.text(), event.isAutoRepeat());
    QCoreApplication::sendEvent(this, &forwarded);
}

void TSnipper::ComposeArea(const QRect &area, QImage &target)
{
    ComposeDimmedAndBright(area, QRect(), target);
}

void TSnipper::ComposeDimmedAndBright(const QRect &area, const QRect &bright, QImage &target) const
{
    const QRect lit = area & bright;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto *source = reinterpret_cast<const QRgb *>(FFGScreenImage.constScanLine(y));
        auto *row = reinterpret_cast<QRgb *>(target.scanLine(y - area.top()));
        if (lit.isEmpty() || y < lit.top() || y > lit.bottom()) {
            DimPixels(source + area.left(), row, area.width());
            continue;
        }
        DimPixels(source + area.left(), row, lit.left() - area.left());
        std::memcpy(row + (lit.left() - area.left()), source + lit.left(),
            static_cast<size_t>(lit.width()) * 4);
        DimPixels(source + lit.right() + 1, row + (lit.right() + 1 - area.left()),
            area.right() - lit.right());
    }
}

QPoint TSnipper::ToScreenPixels(const QPointF &position) const
{
    const TOutputView view = OwnView();
    const QPointF scaled = view.Origin + position * view.Scale;
    return {qFloor(scaled.x()), qFloor(scaled.y())};
}

bool TSnipper::nativeEvent(const QByteArray &eventType, void *message, qintptr *result)
{
    if (const std::optional<TNativePointerEvent> pointer = DesktopPlatform().DecodePointerEvent(eventType, message)) {
        constexpr int Kept = 64;
        if (FNativePointer.size() >= Kept)
            FNativePointer.removeFirst();
        FNativePointer.append(*pointer);
    }
    return QDialog::nativeEvent(eventType, message, result);
}

QPoint TSnipper::ToScreenPixels(const QMouseEvent &event)
{
    if (FPanePointer)
        return {qFloor(FPanePointer->x()), qFloor(FPanePointer->y())};
    TNativePointerEvent::TKind kind = TNativePointerEvent::Motion;
    if (event.type() == QEvent::MouseButtonPress || event.type() == QEvent::MouseButtonDblClick)
        kind = TNativePointerEvent::Press;
    else if (event.type() == QEvent::MouseButtonRelease)
        kind = TNativePointerEvent::Release;
    // Entries older than this event belong to events Qt dropped (compressed motion).
    const quint64 time = event.timestamp();
    FNativePointer.removeIf(
        [time](const TNativePointerEvent &pointer) { return pointer.Time < time; });

    // Several events share a millisecond, and Qt sends a move of its own with a press that
    // lands elsewhere; so the server's event must also agree with Qt's rounded position.
    const qreal ratio = devicePixelRatioF();
    const auto agrees = [&](const TNativePointerEvent &pointer) {
        const QPointF logical = QPointF(pointer.RootPosition - FScreenOrigin) / ratio;
        return pointer.Time == time && std::abs(logical.x() - event.position().x()) <= 1
            && std::abs(logical.y() - event.position().y()) <= 1;
    };
    for (const bool sameKind : {true, false})
        for (const TNativePointerEvent &pointer : std::as_const(FNativePointer))
            if ((!sameKind || pointer.Kind == kind) && agrees(pointer))
                return pointer.RootPosition - FScreenOrigin;
    return ToScreenPixels(event.position());
}

void TSnipper::RepaintPixels(const QRect &area)
{
    update(LogicalRect(area, OwnView()));
    for (const auto &pane : FPanes)
        pane->update(LogicalRect(area, pane->View()));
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
