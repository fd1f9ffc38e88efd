// SPDX-License-Identifier: MIT
#pragma once

#include "platform/NativePointer.h"
#include "platform/ScreenGrabber.h"

#include <QDialog>
#include <QImage>
#include <QList>
#include <QRect>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class IDesktopWindows;
class QPainter;
class TSnipperPane;

// Shows the text of an error box; replaced in tests, which cannot answer a modal box.
using TSnipperErrorBox = std::function<void(const QString &text)>;

// What an overlay works with. Grabber and Windows may be null when no display could be opened;
// building an overlay then fails with the error box.
struct TSnipperContext
{
    IScreenGrabber *Grabber = nullptr;
    IDesktopWindows *Windows = nullptr;
    TSnipperErrorBox ErrorBox; // empty: the program's message dialog
    // The rows an overlay composes before they go to the screen, shared by the overlays and
    // kept between captures (a few hundred kB, where a screen-sized buffer would be 33 MB at 4K).
    QImage Strip;
};

// The virtual screen: the bounding rectangle of all monitors, in physical pixels.
QRect GetVirtualScreenRect(IScreenGrabber &grabber);
// Sizes Bitmap to ScreenRect and copies the screen's pixels into it (black outside every
// monitor). Throws std::exception on failure.
void GrabScreenRect(IScreenGrabber &grabber, const QRect &screenRect, QImage &bitmap);
// Target := Source with every blue, green and red byte halved (rounding down). Source is
// QImage::Format_RGB32 or Format_RGB888; Target gets the same format and size.
void MakeDimmedCopy(const QImage &source, QImage &target);
// The same for Count RGB32 pixels from Source to Target.
void DimPixels(const QRgb *source, QRgb *target, int count);
// The error box of the overlays: "ERROR", the message, and where it happened (Place: ".C",
// "GSS", "SSS"), followed by " during " and Action when one is given.
QString SnipperErrorText(const QString &message, const QString &place, const QString &action = {});
// The title of that box ("Error" in English).
QString SnipperErrorTitle();
// Shows the error box through ErrorBox, or, when it is empty, as a modal message box with no
// owner.
void ShowSnipperError(const TSnipperErrorBox &errorBox, const std::exception &error,
    const QString &place, const QString &action = {});

// The common base of the capture overlays: one borderless window over all monitors that shows
// the frozen desktop, dimmed, and cuts the chosen part out of it. Where windows cannot be placed
// over all monitors (Wayland) it is full screen on the primary one, with a pane on each other
// output that shows that output's part and hands its input over. The picture is taken by
// BeginSnip, before the overlay is shown, so the overlay never sees itself. An overlay serves
// capture after capture: a new window would allocate and fault in a screen-sized backing store
// each time, which costs more than the rest of the way to the first paint.
// The frozen picture is the only screen-sized bitmap an overlay holds (with the X11 grabber it is
// the grab's own shared memory); the dimmed look and the highlight are composed a few rows at a
// time while painting, which costs about as much as copying them from stored bitmaps would.
class TSnipper : public QDialog
{
    Q_OBJECT

public:
    TSnipper(TSnipperContext &context, QWidget *owner);
    ~TSnipper() override;

    // Grabs the screen, sizes the overlay to the virtual screen and clears the selection. On
    // failure shows the error box (".C") and throws.
    void BeginSnip();
    // Lets go of the frozen picture, once the picture has been cut out.
    void EndSnip();

    // Closes with OK when a selection exists.
    void Accept();
    void CancelSnip();
    // Bitmap := the selected part of the frozen picture at full brightness, 24 bits per pixel;
    // 0 x 0 without a selection.
    void CopySelection(QImage &bitmap) const;

    // The current selection in overlay pixels (= virtual-screen pixels minus the screen's
    // top-left corner); right and bottom exclusive.
    QRect SnippingRect() const { return _SnippingRect; }
    const QImage &ForegroundImage() const { return FFGScreenImage; }
    QPoint ScreenOrigin() const { return FScreenOrigin; }

    // Paints Region, in the logical pixels of a window that shows View, with what the overlay
    // shows there.
    void PaintPicture(QPainter &painter, const QRegion &region, const TOutputView &view);
    // A pointer event on a pane, at Picture (overlay pixels): handled as the overlay's own.
    void PointerFromPane(const QMouseEvent &event, const QPointF &picture);
    // A key pressed while a pane has the keyboard.
    void KeyFromPane(const QKeyEvent &event);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool nativeEvent(const QByteArray &eventType, void *message, qintptr *result) override;

    // Subclasses forget the previous capture here; the new picture is in place.
    virtual void ResetSnip() { }
    void hideEvent(QHideEvent *event) override;
    // Target := what the overlay shows inside Area (overlay pixels); Target's pixel (0, 0) is
    // Area's top-left corner. The base shows the dimmed picture.
    virtual void ComposeArea(const QRect &area, QImage &target);
    // Target := the dimmed picture inside Area, then the bright picture inside Area & Bright.
    void ComposeDimmedAndBright(const QRect &area, const QRect &bright, QImage &target) const;
    // Overlay pixels of a pointer position given in the window's logical coordinates.
    QPoint ToScreenPixels(const QPointF &position) const;
    // Overlay pixels of a mouse event: exact from the server's own event where one was seen,
    // since Qt rounds positions to logical pixels on scaled screens.
    QPoint ToScreenPixels(const QMouseEvent &event);
    // Marks an area given in overlay pixels for repainting.
    void RepaintPixels(const QRect &area);
    void ReportError(const std::exception &error, const QString &place);

    TSnipperContext &FContext;
    QImage FFGScreenImage;
    int FScreenWidth = 0;
    int FScreenHeight = 0;
    QPoint FScreenOrigin;
    QRect _SnippingRect;

private:
    // How this window shows the picture: its view of the outputs, else the whole screen from
    // (0, 0) at the window's own scale.
    TOutputView OwnView() const;
    // Full screen on the first output, with a pane on each other one.
    void PlaceOnOutputs();

    // The server's latest pointer events, to find the exact position of Qt's mouse events.
    QList<TNativePointerEvent> FNativePointer;
    // One view per output where the overlay is one window per output; empty otherwise.
    QList<TOutputView> FOutputs;
    std::vector<std::unique_ptr<TSnipperPane>> FPanes;
    // The exact position of the pane event being handled.
    std::optional<QPointF> FPanePointer;
};
