// SPDX-License-Identifier: MIT
#include "MainPanel.h"

#include "CaptureOptionsView.h"
#include "MainTilesView.h"
#include "MainTitleBar.h"
#include "MainWindowLayout.h"
#include "controls/ClickLabel.h"
#include "foundation/DpiScale.h"
#include "foundation/ColorScheme.h"
#include "foundation/Translate.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QScreen>

namespace {

// Pixel size of the footer text in the options view at 96 DPI, scaled with ScaleForPpi; the tiles
// layout derives its footer font from the caption font instead.
constexpr int OptionsFooterPixels = 11;

} // namespace

TMainPanel::TMainPanel(QWidget *form)
    : TBorderedPanel(form)
    , FTitleBar(new TMainTitleBar(this))
    , FTiles(new TMainTilesView(this))
    , FOptionsView(new TCaptureOptionsView(this))
    , FSmartWindowSelection(new QCheckBox(this))
{
    setObjectName(QStringLiteral("pnlMainParent"));
    FTitleBar->SetPpi(LayoutPpi);
    FOptionsView->setObjectName(QStringLiteral("pnlCaptureOptions"));
    // The options view and the checkbox start hidden; ShowView brings up the view, while the
    // checkbox is never shown but stays checked.
    FOptionsView->hide();
    FSmartWindowSelection->setObjectName(QStringLiteral("chkV2"));
    FSmartWindowSelection->setChecked(true);
    FSmartWindowSelection->hide();
}

void TMainPanel::UI_SetStrings(bool footerEnabled)
{
    FSmartWindowSelection->setText(Translate(QStringLiteral("Use smart window selection"),
        QStringLiteral("Capturo.smart-window-selection")));
    FTiles->UI_SetStrings(footerEnabled);
}

void TMainPanel::UI_ApplyColorScheme()
{
    const TColorPalette &palette = CurrentPalette();
    SetColors(palette.Background, palette.WindowBorder);
    FTitleBar->ApplyColors(palette);
    FTiles->UI_ApplyColorScheme(palette, IsDarkSchemeApplied(), LayoutPpi);
    FOptionsView->ApplyColors(palette);
}

void TMainPanel::ShowView(bool captureOptions, bool webPMissing)
{
    // Only recorded here: the geometry changes on the next Layout call, which picks the view from
    // this flag.
    FCaptureOptionsShown = captureOptions;
    // The options buttons are hidden first, so none stays over the options view.
    FTiles->HideOptionsButtons();
    FTiles->SetTilesVisible(!captureOptions, webPMissing);
    FOptionsView->setVisible(captureOptions);
}

QSize TMainPanel::Layout(bool footerVisible)
{
    // The window's screen, else the primary one; with neither, a width of 0 goes to
    // MainPanelBorderWidth.
    const QScreen *screen
        = window()->screen() ? window()->screen() : QGuiApplication::primaryScreen();
    // Set first because both layouts and the title bar read BorderWidth().
    SetBorderWidth(MainPanelBorderWidth(screen ? screen->geometry().width() : 0));
    FTiles->SetFooterVisible(footerVisible);
    const QSize size = FCaptureOptionsShown ? LayoutCaptureOptions() : LayoutTiles();
    setGeometry(QRect(QPoint(0, 0), size));
    // The title bar comes last because its width depends on the size just found.
    PlaceTitleBar(size.width());
    return size;
}

QSize TMainPanel::LayoutTiles()
{
    const TMainTilesGeometry geometry = FTiles->Layout(LayoutPpi, BorderWidth());
    return {geometry.WindowWidth, geometry.WindowHeight};
}

QSize TMainPanel::LayoutCaptureOptions()
{
    const int footerPixels = ScaleForPpi(OptionsFooterPixels, LayoutPpi);
    QFont footerFont = FTiles->Footer()->font();
    footerFont.setPixelSize(footerPixels);
    // Measured with the same font that PlaceFooter applies below, so the reserved height matches
    // what is drawn.
    const int footerHeight = QFontMetrics(footerFont).height();
    const int viewHeight = FOptionsView->LayoutCaptureOptions(LayoutPpi);
    const int titleBottom = BorderWidth() + FTitleBar->minimumHeight();
    const TCaptureOptionsWindowGeometry geometry = LayoutCaptureOptionsWindow(
        LayoutPpi, BorderWidth(), titleBottom, viewHeight, footerHeight);
    FOptionsView->move(geometry.View.topLeft());
    FTiles->PlaceFooter(geometry.Footer, footerPixels);
    return {geometry.WindowWidth, geometry.WindowHeight};
}

void TMainPanel::PlaceTitleBar(int windowWidth)
{
    // Spans the width inside both borders: a 400-pixel window with a 2-pixel border gives a
    // 396-pixel bar at (2, 2).
    FTitleBar->setGeometry(
        BorderWidth(), BorderWidth(), windowWidth - 2 * BorderWidth(), FTitleBar->minimumHeight());
}
