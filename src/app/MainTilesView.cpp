// SPDX-License-Identifier: MIT
#include "MainTilesView.h"

#include "controls/ClickLabel.h"
#include "controls/ImageFrame.h"
#include "controls/WarningBox.h"
#include "foundation/ColorScheme.h"
#include "foundation/DpiScale.h"
#include "foundation/GlyphButton.h"
#include "foundation/SvgIcon.h"
#include "foundation/Translate.h"

#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>

namespace {

// The pictures' sides at 96 DPI: the capture tiles are the large ones.
constexpr int TopPictureSize = 80;
// Indices 0 and 1 get the top picture size and margin, 2 and 3 the bottom ones;
// UI_ApplyColorScheme and Layout both pick by that index.
constexpr int BottomPictureSize = 48;
constexpr int TopTileMargin = 40;
constexpr int BottomTileMargin = 24;
constexpr int TileCornerRadius = 10;
constexpr int OptionsGlyphSize = 18;

// These arrays are read with the same index as TMainAction(index), so their order must follow the
// order of FTiles.
const char *const TileNames[4] = {"ifrFree", "ifrWin", "ifrOpenImage", "btnSettings"};
const char *const LabelNames[4] = {"lblFree", "lblWin", "lblOpenImage", "lblSettings"};
const char *const TilePictures[4]
    = {"square-dashed-mouse-pointer", "app-window", "image", "settings"};

} // namespace

// The view is a child object of the panel, so it is deleted with it; every control it makes is a
// child widget of the panel.
TMainTilesView::TMainTilesView(QWidget *panel)
    : QObject(panel)
    , FPanel(panel)
{
    for (int index = 0; index < 4; ++index) {
        const auto action = TMainAction(index);
        auto *tile = new TImageFrame(panel);
        tile->setObjectName(QLatin1String(TileNames[index]));
        // StrongFocus lets a tile take the focus by Tab and by click, which the keyboard model
        // needs to act on it.
        tile->setFocusPolicy(Qt::StrongFocus);
        tile->SetStickyActiveBorder(true);
        tile->setCursor(Qt::PointingHandCursor);
        // The filter stores the modifiers of each mouse release on a tile; the click handler below
        // sends the stored value, since OnClick carries none.
        tile->installEventFilter(this); // for the modifiers of its clicks
        connect(tile, &TImageFrame::OnClick, this,
            [this, action] { Q_EMIT TileClicked(action, FClickModifiers); });
        FTiles[index] = tile;

        auto *label = new TClickLabel(panel);
        label->setObjectName(QLatin1String(LabelNames[index]));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setWordWrap(true);
        label->setCursor(Qt::PointingHandCursor);
        connect(
            label, &TClickLabel::OnClick, this, [this, action](Qt::KeyboardModifiers modifiers) {
                Q_EMIT TileClicked(action, modifiers);
            });
        connect(label, &TClickLabel::OnMouseEnter, this, [this, action] { LabelEntered(action); });
        connect(label, &TClickLabel::OnMouseLeave, this, [this, action] { LabelLeft(action); });
        FLabels[index] = label;
    }

    // Only the two capture tiles get an options button; each stays hidden until SelectMainAction,
    // TrackPointer or LabelEntered shows it.
    for (const TMainAction action : {maFree, maWindow}) {
        auto *button = new TGlyphButton(QString(), panel);
        button->setObjectName(action == maFree ? QStringLiteral("btnFreeOptions")
                                               : QStringLiteral("btnWindowOptions"));
        button->SetGlyph(QStringLiteral("sliders-horizontal"));
        button->hide();
        connect(
            button, &QPushButton::clicked, this, [this, action] { Q_EMIT OptionsClicked(action); });
        (action == maFree ? FFreeOptions : FWindowOptions) = button;
    }
    // Tab order: each capture tile is followed by its options button.
    QWidget::setTabOrder(FTiles[maFree], FFreeOptions);
    // Without this chain, Tab would follow creation order, which puts both tiles before both
    // options buttons.
    QWidget::setTabOrder(FFreeOptions, FTiles[maWindow]);
    QWidget::setTabOrder(FTiles[maWindow], FWindowOptions);
    QWidget::setTabOrder(FWindowOptions, FTiles[maOpenImage]);
    QWidget::setTabOrder(FTiles[maOpenImage], FTiles[maSettings]);

    FWarning = new TOVZWarningBox(panel);
    FWarning->setObjectName(QStringLiteral("warningWebP"));
    FWarning->setCursor(Qt::PointingHandCursor);
    FWarning->hide();
    connect(FWarning, &TOVZWarningBox::OnClick, this, &TMainTilesView::WarningClicked);

    FFooter = new TClickLabel(panel);
    FFooter->setObjectName(QStringLiteral("lblFooter"));
    FFooter->setAlignment(Qt::AlignCenter);
    connect(FFooter, &TClickLabel::OnClick, this, [this] { Q_EMIT FooterClicked(); });

    // The timer is not started here; StartHoverTracking or entering a capture tile's caption
    // starts it.
    FHoverTimer.setInterval(HoverIntervalMs);
    connect(&FHoverTimer, &QTimer::timeout, this, &TMainTilesView::HoverTick);
}

// Returning the base result lets the tile still receive the release and raise its click.
bool TMainTilesView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease)
        FClickModifiers = static_cast<QMouseEvent *>(event)->modifiers();
    return QObject::eventFilter(watched, event);
}

// Null for the open-image and settings tiles, which have no options button.
TGlyphButton *TMainTilesView::OptionsButton(TMainAction action) const
{
    if (action == maFree)
        return FFreeOptions;
    if (action == maWindow)
        return FWindowOptions;
    return nullptr;
}

// Tiles and captions are checked first, then the options buttons; null or any other control gives
// maNone.
TMainAction TMainTilesView::TileOf(const QObject *control) const
{
    if (!control)
        return maNone;
    for (int index = 0; index < 4; ++index)
        if (control == FTiles[index] || control == FLabels[index])
            return TMainAction(index);
    if (control == FFreeOptions)
        return maFree;
    if (control == FWindowOptions)
        return maWindow;
    return maNone;
}

void TMainTilesView::UI_SetStrings(bool footerEnabled)
{
    const QString openImage
        = Translate(QStringLiteral("Open image"), QStringLiteral("Capturo.open-image"));
    const QString settings
        = Translate(QStringLiteral("Settings"), QStringLiteral("Capturo.settings"));
    FLabels[maFree]->setText(
        Translate(QStringLiteral("Free size screenshot"), QStringLiteral("Capturo.free-size")));
    FLabels[maWindow]->setText(
        Translate(QStringLiteral("Window screenshot"), QStringLiteral("Capturo.win-shot")));
    FLabels[maOpenImage]->setText(openImage);
    FLabels[maSettings]->setText(settings);
    // Tooltips and accessible names are copied from the caption text, so they follow the language
    // just set.
    FTiles[maFree]->setToolTip(FLabels[maFree]->text());
    FTiles[maWindow]->setToolTip(FLabels[maWindow]->text());
    // The open-image tooltip names Ctrl+O, the shortcut TMainKeyboard handles on key release.
    FTiles[maOpenImage]->setToolTip(openImage + QStringLiteral(" (Ctrl+O)"));
    FTiles[maSettings]->setToolTip(settings);
    for (int index = 0; index < 4; ++index)
        FTiles[index]->setAccessibleName(FLabels[index]->text());

    const QString options = Translate(
        QStringLiteral("Screenshot options"), QStringLiteral("Capturo.capture-options"));
    for (TGlyphButton *button : {FFreeOptions, FWindowOptions}) {
        button->setToolTip(options);
        button->setAccessibleName(options);
    }

    FWarning->SetCaption(Translate(
        QStringLiteral("WebP image support is not installed. Install the "
                       "qt6-image-formats-plugins package to open WebP images. Click here for "
                       "details."),
        QStringLiteral("Capturo.webp-extension-missing")));
    FWarning->setToolTip(Translate(QStringLiteral("Install the qt6-image-formats-plugins package"),
        QStringLiteral("Capturo.webp-install")));

    // The {1} in the translated text is filled with the build's CAPTURO_VERSION.
    FFooter->setText(Translate(QStringLiteral("Capturo - Version {1}"),
        QStringLiteral("Capturo.version-x"), {QStringLiteral(CAPTURO_VERSION)}));
    FFooter->setEnabled(footerEnabled);
}

void TMainTilesView::UI_ApplyColorScheme(const TColorPalette &palette, bool dark, int ppi)
{
    // FPpi is also set by Layout; here it only records the last scale used.
    FPpi = ppi;
    const qreal ratio = FPanel->devicePixelRatioF();
    // The pictures are icons: monochrome when the companion suite asks for it.
    const QColor iconColor = IconColor();
    for (int index = 0; index < 4; ++index) {
        // The picture is rendered at the scaled side with the panel's device pixel ratio, and its
        // size later sets the tile size in Layout.
        const int size = ScaleForPpi(index < 2 ? TopPictureSize : BottomPictureSize, ppi);
        FTiles[index]->SetPicture(
            SvgIconPixmap(QLatin1String(TilePictures[index]), iconColor, size, ratio));
        FTiles[index]->SetColor(palette.Background);
        QPalette labelPalette = FLabels[index]->palette();
        labelPalette.setColor(QPalette::WindowText, palette.Text);
        FLabels[index]->setPalette(labelPalette);
    }
    QPalette footerPalette = FFooter->palette();
    footerPalette.setColor(QPalette::WindowText, palette.Muted);
    // The disabled colour is set to the same muted colour, so a footer disabled by UI_SetStrings
    // looks the same.
    footerPalette.setColor(QPalette::Disabled, QPalette::WindowText, palette.Muted);
    FFooter->setPalette(footerPalette);
    FWarning->ApplyColorMode(dark);
    // The options buttons get no colours here; they are only repainted.
    for (TGlyphButton *button : {FFreeOptions, FWindowOptions})
        button->update();
}

void TMainTilesView::SetTilesVisible(bool tilesVisible, bool warningVisible)
{
    FTilesVisible = tilesVisible;
    // The notice can only show with the tiles, so the options view always hides it; Layout reads
    // FWarningVisible to reserve its space.
    FWarningVisible = tilesVisible && warningVisible;
    for (int index = 0; index < 4; ++index) {
        FTiles[index]->setVisible(tilesVisible);
        FLabels[index]->setVisible(tilesVisible);
    }
    FWarning->setVisible(FWarningVisible);
}

void TMainTilesView::SetFooterVisible(bool visible)
{
    FFooterVisible = visible;
    FFooter->setVisible(visible);
}

void TMainTilesView::SetFooterUnderlined(bool underlined)
{
    // Kept in a field because Layout rebuilds the footer font from the caption font and then puts
    // the underline back.
    FFooterUnderlined = underlined;
    QFont font = FFooter->font();
    font.setUnderline(underlined);
    FFooter->setFont(font);
}

int TMainTilesView::FooterHeight() const
{
    return QFontMetrics(FFooter->font()).height();
}

TMainTilesGeometry TMainTilesView::Layout(int ppi, int borderWidth)
{
    FPpi = ppi;
    QFont footerFont = FLabels[maFree]->font();
    // The footer is two points smaller than the captions, at least 1 point: 9 pt gives 7 pt, 2.5
    // pt gives 1 pt; a font sized in pixels has no point size and keeps its size.
    if (footerFont.pointSizeF() > 0)
        footerFont.setPointSizeF(std::max(1.0, footerFont.pointSizeF() - 2));
    footerFont.setUnderline(FFooterUnderlined);
    FFooter->setFont(footerFont);

    TMainTilesInput input;
    input.Ppi = ppi;
    // Tile sides are picture side plus margin, so the pictures from UI_ApplyColorScheme must be
    // set before this runs.
    input.TopTileSize = int(FTiles[maFree]->Picture().deviceIndependentSize().width())
        + ScaleForPpi(TopTileMargin, ppi);
    input.BottomTileSize = int(FTiles[maOpenImage]->Picture().deviceIndependentSize().width())
        + ScaleForPpi(BottomTileMargin, ppi);
    input.FooterHeight = FooterHeight();
    input.BorderWidth = borderWidth;
    input.WarningVisible = FWarningVisible;
    // Wrapped caption height: the text is measured in a box of the given width and an ample height
    // of 10000.
    input.LabelHeightForWidth = [this](TMainAction tile, int width) {
        const QLabel *label = FLabels[tile];
        return QFontMetrics(label->font())
            .boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, label->text())
            .height();
    };
    input.WarningHeightForWidth = [this, ppi](int width) {
        const QFontMetrics metrics(FWarning->TextLabel()->font());
        const int padding = ScaleForPpi(FWarning->HorizontalPadding(), ppi);
        const int iconSize = ScaleForPpi(FWarning->IconSize(), ppi);
        // Text width is what remains after padding on both sides, the icon and the gap, at least
        // 1: with scaled padding 8, icon 16 and gap 6, a width of 300 leaves 262.
        const int textWidth = std::max(
            1, width - 2 * padding - iconSize - ScaleForPpi(FWarning->IconSpacing(), ppi));
        const int textHeight = metrics
                                   .boundingRect(QRect(0, 0, textWidth, 10000), Qt::TextWordWrap,
                                       FWarning->Caption())
                                   .height();
        // The notice is as tall as its taller part, the text or the icon, plus padding above and
        // below.
        return 2 * ScaleForPpi(FWarning->VerticalPadding(), ppi) + std::max(textHeight, iconSize);
    };
    // The result is kept because TrackPointer and UpdateOptionsButtons test the pointer against
    // its rectangles.
    FGeometry = LayoutMainTiles(input);

    // Tile style: thin accent borders that grow with the DPI, round corners, and a border margin
    // that keeps the border on the tile's edge whatever the picture size.
    const int border = std::max(1, ScaleForPpi(1, ppi));
    const TColorPalette &palette = CurrentPalette();
    for (int index = 0; index < 4; ++index) {
        TImageFrame *tile = FTiles[index];
        tile->setGeometry(FGeometry.Tiles[index]);
        tile->SetFocusBorderWidth(border);
        tile->SetActiveBorderWidth(border);
        tile->SetFocusBorderColor(palette.Accent);
        tile->SetActiveBorderColor(palette.Accent);
        tile->SetBorderCornerRadius(ScaleForPpi(TileCornerRadius, ppi));
        const int pictureWidth = int(tile->Picture().deviceIndependentSize().width());
        // Centres the border around the picture: a 120-wide tile with an 80-wide picture and a
        // 1-pixel border gets a margin of 19; a tile narrower than its picture gets 0.
        tile->SetBorderMargin(std::max(0, (tile->width() - pictureWidth) / 2 - border));
        FLabels[index]->setGeometry(FGeometry.Labels[index]);
    }
    const int glyph = ScaleForPpi(OptionsGlyphSize, ppi);
    FFreeOptions->setGeometry(FGeometry.FreeOptions);
    FWindowOptions->setGeometry(FGeometry.WindowOptions);
    FFreeOptions->SetGlyphSize(glyph);
    FWindowOptions->SetGlyphSize(glyph);
    // A hidden notice keeps its old geometry.
    if (FWarningVisible)
        FWarning->setGeometry(FGeometry.Warning);
    FFooter->setGeometry(FGeometry.Footer);
    return FGeometry;
}

void TMainTilesView::PlaceFooter(const QRect &bounds, int pixelSize)
{
    QFont font = FFooter->font();
    // A pixel size replaces the point size Layout set; the next Layout call sets the point size
    // again.
    font.setPixelSize(pixelSize);
    FFooter->setFont(font);
    FFooter->setGeometry(bounds);
}

void TMainTilesView::SetKeyboardNavigation(bool on)
{
    FKeyboardNavigation = on;
}

void TMainTilesView::SelectMainAction(TMainAction action, bool focus)
{
    // A hidden grid or maNone changes nothing, not even the focus.
    if (!FTilesVisible || action == maNone)
        return;
    const bool changed = action != FSelected;
    FSelected = action;
    // Recording the pointer here makes TrackPointer treat the pointer as unmoved, so hover does
    // not take back a selection the keyboard just made.
    FSelectionMousePos = PointerPos();
    for (int index = 0; index < 4; ++index)
        if (index != action)
            FTiles[index]->ClearBorders();
    FTiles[action]->SetActive();
    // Focus is given only on request and only to a tile that can take it; hover selection passes
    // false and leaves the focus alone.
    if (focus && FTiles[action]->isVisible() && FTiles[action]->isEnabled())
        FTiles[action]->setFocus(Qt::OtherFocusReason);
    // With the mouse in charge, the options buttons are left to UpdateOptionsButtons, which shows
    // them by pointer position.
    if (FKeyboardNavigation) {
        FFreeOptions->setVisible(action == maFree);
        FWindowOptions->setVisible(action == maWindow);
    }
    // Borders and focus are applied again even when the tile did not change, but the signal is
    // sent only on change.
    if (changed)
        Q_EMIT SelectionChanged(action);
}

void TMainTilesView::ResetMainSelection()
{
    // The window itself takes the focus: a window without a focused control would hand it to its
    // first tile again when it is next activated.
    if (FPanel->window()->focusWidget() != FPanel->window())
        FPanel->window()->setFocus(Qt::OtherFocusReason);
    const bool changed = FSelected != maNone;
    FSelected = maNone;
    FKeyboardNavigation = false;
    // The pointer position is recorded so a pointer resting over a tile does not select it again
    // at once.
    FSelectionMousePos = PointerPos();
    for (TImageFrame *tile : FTiles)
        tile->ClearBorders();
    if (changed)
        Q_EMIT SelectionChanged(maNone);
}

void TMainTilesView::StartHoverTracking()
{
    FHoverTimer.start();
}

void TMainTilesView::StopHoverTracking()
{
    FHoverTimer.stop();
}

void TMainTilesView::HideOptionsButtons()
{
    FFreeOptions->hide();
    FWindowOptions->hide();
}

QPoint TMainTilesView::PointerPos() const
{
    return FPanel->mapFromGlobal(QCursor::pos());
}

void TMainTilesView::HoverTick()
{
    TrackPointer(PointerPos());
}

void TMainTilesView::TrackPointer(QPoint pos)
{
    // An unset callback means tracking is always allowed; a refusal only hides the options buttons
    // and keeps the selection.
    if (FTrackingAllowed && !FTrackingAllowed()) {
        HideOptionsButtons();
        return;
    }
    // Only a pointer that moved takes the selection away from the keyboard.
    if (pos != FSelectionMousePos) {
        for (int index = 0; index < 4; ++index) {
            // A moved pointer over a hover area ends keyboard navigation and selects that tile
            // without focusing it; outside every area the selection stays.
            if (FGeometry.HoverAreas[index].contains(pos)) {
                FKeyboardNavigation = false;
                if (FSelected != index)
                    SelectMainAction(TMainAction(index), false);
                break;
            }
        }
        // Updated even when no area was hit, so only a further move counts next time.
        FSelectionMousePos = pos;
    }
    UpdateOptionsButtons(pos);
}

void TMainTilesView::UpdateOptionsButtons(QPoint pos)
{
    for (const TMainAction action : {maFree, maWindow}) {
        TGlyphButton *button = OptionsButton(action);
        // The area runs from the tile's top-left to the farther of the tile's and the button's
        // bottom-right corners: a tile at (10, 10) of 100 x 100 with the button ending at (130,
        // 40) gives x 10 to 130 and y 10 to 109, so the gap between tile and button keeps the
        // button shown.
        const QRect area = FGeometry.Tiles[action].united(
            QRect(FGeometry.Tiles[action].topLeft(), button->geometry().bottomRight()));
        const bool show = area.contains(pos) || (FKeyboardNavigation && FSelected == action);
        // Never shown while the tiles are hidden, whatever the pointer or keyboard state.
        button->setVisible(FTilesVisible && show);
    }
}

void TMainTilesView::LabelEntered(TMainAction action)
{
    if (FTrackingAllowed && !FTrackingAllowed())
        return;
    FKeyboardNavigation = false;
    SelectMainAction(action, false);
    FTiles[action]->SetHoverLook(true);
    // For a capture tile, its options button shows at once, and the timer starts so that later
    // ticks hide the button when the pointer leaves.
    if (IsCaptureTile(action)) {
        FFreeOptions->setVisible(action == maFree);
        FWindowOptions->setVisible(action == maWindow);
        FHoverTimer.start();
    }
}

void TMainTilesView::LabelLeft(TMainAction action)
{
    // The hover look stays when the pointer moved from the caption onto its own tile, so moving
    // between them does not flicker.
    if (!FTiles[action]->rect().contains(FTiles[action]->mapFromGlobal(QCursor::pos())))
        FTiles[action]->SetHoverLook(false);
}
