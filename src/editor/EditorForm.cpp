// SPDX-License-Identifier: MIT
#include "editor/EditorForm.h"

#include "backgrounds/BackgroundImages.h"
#include "backgrounds/BackgroundThumbnails.h"
#include "drawing/ShrunkImageCache.h"
#include "editor/EditorHost.h"
#include "editor/EditorOverlays.h"
#include "editor/EditorPaintBox.h"
#include "editor/EditorPopupMenu.h"
#include "editor/EditorResizeGrips.h"
#include "editor/EditorTitlePanel.h"
#include "editor/EditorToolPanel.h"
#include "editor/EditorWindowFrame.h"
#include "editor/PictureOptionsEditing.h"
#include "editor/RedactProgressForm.h"
#include "editor/SelectionActionPanel.h"
#include "editor/TextAnnotationEditor.h"
#include "editor/panels/BackgroundPanel.h"
#include "editor/panels/BackgroundSettingsPanel.h"
#include "editor/EditorTips.h"
#include "editor/panels/CaptionSettingsPanel.h"
#include "editor/panels/ColorPickerPanel.h"
#include "editor/panels/ToolSettingsPanel.h"
#include "editor/panels/ToolsPanel.h"
#include "editor/tools/BlurTool.h"
#include "foundation/CapturoError.h"
#include "foundation/ColorScheme.h"
#include "foundation/GlyphButton.h"
#include "output/ImageEditorPreferences.h"
#include "foundation/MessageDialog.h"
#include "foundation/ProductBranding.h"
#include "foundation/TickCount.h"
#include "foundation/Translate.h"

#include <QApplication>
#include <QBackingStore>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRandomGenerator>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int RedrawRequestMs = 20;
constexpr int RedrawIdleMs = 1000;
constexpr int FooterHeight = 32;
} // namespace

TEditorForm::TEditorForm(IEditorHost &host, QWidget *parent)
    : QDialog(parent)
    , FHost(host)
{
    setObjectName(QStringLiteral("EditorForm"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setModal(true);
    FSolidColors = {QColor(Qt::white), QColor(Qt::white), QColor(Qt::white), QColor(Qt::white)};

    tmrRedraw.setInterval(RedrawRequestMs);
    connect(&tmrRedraw, &QTimer::timeout, this, &TEditorForm::tmrRedrawTimer);

    FFadeIn.IsReady = [this] { return FPaintBoxPainted && FView.ResultImageGenerated(); };
    FFadeIn.SetAlpha = [this](int alpha) {
        TrySetInitialSize();
        setWindowOpacity(alpha / 255.0);
    };
    FFadeIn.Finished = [this] {
        if (!isMinimized())
            BringToFront();
    };

    FDocument.OnRequestRebuild = [this] { RequestRebuild(); };
    FPointer = std::make_unique<TEditorPointer>(static_cast<IEditorPointerHost &>(*this));
    FDocument.OnEditCancelled = [this] {
        FPointer->Blur().Cancel();
        if (FText)
            FText->HideTextEditor();
    };
    FEditActions.ButtonDown = [this] { return FPointer->MouseDownActive(); };
    ConnectOutput();
    FEditActions.CancelGesture = [this] { FPointer->CancelGesture(); };
    FEditActions.CaptionsRestored = [this] { RefillCaptionControls(); };
    FEditActions.PictureChanged = [this] { RequestRebuild(); };
    FPointer->Blur().RenderPicture
        = [this] { return FView.RenderToBitmap(FDocument, false, true, true); };
    FPointer->Blur().Finished = [this] { GestureFinished(); };
    FPointer->Blur().Failed = [this](const std::exception &error) {
        if (dynamic_cast<const std::bad_alloc *>(&error))
            ShowError(OutOfMemoryError());
        else
            ShowError(error);
    };
    // The document changed its edits (a cancelled or restored edit): what the view shows must
    // follow. Choosing another tool changes no pixel and recomposes nothing.
    FDocument.OnEditActionsChanged = [this] {
        FView.InvalidateComposite();
        UpdateEditActions();
    };
    FDocument.OnRecordEdit = [this](const TEditorEditBase &base) {
        FHistory.RecordEdit(base.Layer, base.Annotations, FDocument.Annotations());
    };

    CreateControls();
    CreatePopupMenu();
    // Every key of the window passes here before its controls see it.
    qApp->installEventFilter(this);
    CreateTextEditor();
    new TEditorResizeGrips(this);
    connect(&TColorSchemeNotifier::Instance(), &TColorSchemeNotifier::SchemeChanged, this,
        [this] { UI_ApplyColorScheme(); });

    ApplyGeneralSettings();
    UI_SetStrings();
    UI_ApplyColorScheme();
}

TEditorForm::~TEditorForm() = default;

void TEditorForm::CreateControls()
{
    // The grip around the panel is where the borderless window is resized.
    auto *outer = new QVBoxLayout(this);
    const int grip = TEditorWindowFrame::GripWidth(96);
    outer->setContentsMargins(grip, grip, grip, grip);
    outer->setSpacing(0);

    FTitlePanel = new TEditorTitlePanel(this);
    outer->addWidget(FTitlePanel);
    connect(FTitlePanel, &TEditorTitlePanel::CloseClicked, this, &QWidget::close);
    connect(FTitlePanel, &TEditorTitlePanel::MinimizeClicked, this, &QWidget::showMinimized);
    connect(FTitlePanel, &TEditorTitlePanel::MaximizeClicked, this, &TEditorForm::ToggleMaximized);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    FToolPanel = new TEditorToolPanel(FCaptions, this);
    FCaptionPanel = FToolPanel->CaptionPanel();
    FBackgroundPanel = FToolPanel->BackgroundPanel();
    FSettingsPanel = FToolPanel->SettingsPanel();
    FTools = FToolPanel->Tools();
    TSelectionActionPanel *actions = FToolPanel->SelectionActions();
    connect(actions, &TSelectionActionPanel::CancelClicked, this,
        &TEditorForm::CancelAreaSelectionClick);
    connect(actions, &TSelectionActionPanel::SaveClicked, this, [this] { RunOutput(SaveAction); });
    connect(actions, &TSelectionActionPanel::ShareClicked, this, [this] { RunOutput(ShareAction); });
    connect(actions, &TSelectionActionPanel::CopyClicked, this, [this] { RunOutput(CopyAction); });
    connect(FTools, &TToolsPanel::TileClicked, this, &TEditorForm::ToolTileClick);
    connect(FTools, &TToolsPanel::EmptyAreaClicked, this, [this] { SetTool(Tool_None); });
    connect(FTools->ColorPicker(), &TColorPickerPanel::UseWith, this, &TEditorForm::UseColorWith);
    // The fourth border colour takes the picked one while the picker holds it.
    FSettingsPanel->SetPickedColorQuery([this]() -> std::optional<QColor> {
        const TColorPickerPanel *picker = FTools->ColorPicker();
        return picker->HasPick() ? std::optional<QColor>(picker->CurrentColor()) : std::nullopt;
    });
    for (TToolSettingsPanel *settings : {FTools->DoodleSettings(), FTools->HighlightSettings(),
             FTools->ArrowSettings(), FTools->RectangleSettings()})
        connect(settings, &TToolSettingsPanel::ModalDialogClosed, this,
            [this] { FModalDialogClosed = TickCountMs(); });
    connect(FToolPanel, &TEditorToolPanel::ToolsClosed, this, [this] {
        SetTool(Tool_None);
        FTools->ResetToolColors();
    });
    body->addWidget(FToolPanel);
    FPaintBox = new TEditorPaintBox(this);
    FPaintBox->OnPaint
        = [this](QPainter &painter, const QRect &exposed) { PaintBoxPaint(painter, exposed); };
    connect(FPaintBox, &TEditorPaintBox::Resized, this, &TEditorForm::RequestRebuild);
    const auto pressed = [this](QPointF point, Qt::MouseButton button) {
        if (FTool == Tool_TextSelect && button == Qt::LeftButton)
            TextSelectMouseDown(point);
        else
            FPointer->MouseDown(point, button);
    };
    connect(FPaintBox, &TEditorPaintBox::MousePressed, this, pressed);
    connect(FPaintBox, &TEditorPaintBox::MouseDoubleClicked, this,
        [this, pressed](QPointF point, Qt::MouseButton button) {
            // The second press of a double click: a pen would put the same dab down again, as an
            // edit of its own.
            const bool pen = FTool == Tool_Doodle || FTool == Tool_Highlight;
            if (!pen || button != Qt::LeftButton)
                pressed(point, button);
            // A double click beside the picture shares it, unless a tool uses double clicks.
            const bool toolUsesIt = FTool == Tool_TextSelect || FTool == Tool_Text
                || FTool == Tool_Move || FTool == Tool_Select || FTool == Tool_Caption;
            if (button == Qt::LeftButton && !toolUsesIt
                && LocationAt(point) == TCursorLocation::locOutside && ShareAction)
                ShareAction();
        });
    connect(FPaintBox, &TEditorPaintBox::PointerLeft, this, [this] {
        if (FTool == Tool_TextSelect)
            TextSelectPointerLeft();
    });
    connect(FPaintBox, &TEditorPaintBox::MouseMoved, this, [this](QPointF point, Qt::MouseButtons buttons) {
        if (FTool == Tool_TextSelect)
            TextSelectMouseMove(point);
        else
            FPointer->MouseMove(point, buttons);
    });
    connect(FPaintBox, &TEditorPaintBox::MouseReleased, this,
        [this](QPointF point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
            if (button == Qt::RightButton)
                PaintBoxRightClick(point, QCursor::pos());
            else if (FTool == Tool_TextSelect && button == Qt::LeftButton)
                TextSelectMouseUp(point);
            else
                FPointer->MouseUp(point, button, modifiers);
        });
    body->addWidget(FPaintBox, 1);
    outer->addLayout(body, 1);

    FFooter = new QWidget(this);
    FFooter->setObjectName(QStringLiteral("pnlFooter"));
    FFooter->setFixedHeight(FooterHeight);
    auto *footer = new QHBoxLayout(FFooter);
    footer->setContentsMargins(12, 0, 12, 0);
    auto *tips = new QVBoxLayout;
    tips->setSpacing(0);
    FFooterTip = new QLabel(FFooter);
    FFooterTip->setObjectName(QStringLiteral("lblFooterTip"));
    tips->addWidget(FFooterTip);
    FAutoRedactTip = new QLabel(FFooter);
    FAutoRedactTip->setObjectName(QStringLiteral("lblAutoRedactTip"));
    FAutoRedactTip->hide();
    tips->addWidget(FAutoRedactTip);
    footer->addLayout(tips, 1);
    CreateFooterButtons(FFooter);
    outer->addWidget(FFooter);
    ConnectPanels();
}

void TEditorForm::ConnectPanels()
{
    connect(FBackgroundPanel, &TBackgroundPanel::BackgroundClicked, this, [this](int index) {
        FPictureOptions.bgImageIndex = index;
        RequestRebuild();
    });
    connect(FSettingsPanel, &TBackgroundSettingsPanel::OptionsChanged, this,
        &TEditorForm::RequestRebuild);
    connect(FSettingsPanel, &TBackgroundSettingsPanel::BorderColorChosen, this,
        [this](TColor color, bool rainbow) {
            FPictureOptions.PaddingColor = color;
            FPictureOptions.PaddingRainbow = rainbow ? -1 : 0;
            RequestRebuild();
        });
    connect(FSettingsPanel, &TBackgroundSettingsPanel::AutoCropChanged, this, [this] {
        FDocument.SetAutoCrop(FSettingsPanel->AutoCrop());
        RequestRebuild();
    });
    connect(FCaptionPanel, &TCaptionSettingsPanel::CaptionChanged, this,
        &TEditorForm::CaptionChanged);
    connect(FCaptionPanel, &TCaptionSettingsPanel::ModalDialogClosed, this,
        [this] { FModalDialogClosed = TickCountMs(); });
    connect(FSettingsPanel, &TBackgroundSettingsPanel::ModalDialogClosed, this,
        [this] { FModalDialogClosed = TickCountMs(); });
}

void TEditorForm::UI_SetStrings()
{
    setWindowTitle(ProductDisplayName());
    FTitlePanel->SetTitle(ProductDisplayName());
    FToolPanel->UI_SetStrings();
    FSaveButton->setText(Translate(QStringLiteral("Save"), QStringLiteral("Capturo.save")));
    FCopyButton->setText(
        Translate(QStringLiteral("Copy to clipboard"), QStringLiteral("Capturo.copy-to-clipboard")));
    FEditButton->setText(GetImageEditorPreferences(FHost.WindowsSettings()).Caption);
    FPopupMenu->UI_SetStrings();
    FText->UI_SetStrings();
    UpdateFooterTips(true);
}

void TEditorForm::UI_ApplyColorScheme()
{
    const TColorPalette &palette = CurrentPalette();
    ApplyThemeToControl(this, palette.Background);
    FTitlePanel->UI_ApplyColorScheme();
    FToolPanel->UI_ApplyColorScheme();
    QPalette footer = FFooterTip->palette();
    footer.setColor(QPalette::WindowText, palette.Muted);
    FFooterTip->setPalette(footer);
    FAutoRedactTip->setPalette(footer);
    FText->UI_ApplyColorScheme();
    update();
}

void TEditorForm::paintEvent(QPaintEvent *)
{
    // The panel's outline; the grip outside it is the window's background.
    QPainter painter(this);
    const int grip = TEditorWindowFrame::GripWidth(96);
    painter.fillRect(rect(), CurrentPalette().Background);
    painter.setPen(CurrentPalette().WindowBorder);
    painter.drawRect(rect().adjusted(grip - 1, grip - 1, -grip, -grip));
}

void TEditorForm::ApplyGeneralSettings()
{
    const TWindowsSettings &settings = FHost.WindowsSettings();
    SetNoWatermark(settings.NoWatermark);
    SetNoHints(settings.NoHints);
    if (FEditButton)
        FEditButton->setText(GetImageEditorPreferences(settings).Caption);
    // With automatic redaction on, the picture is redacted on opening; the tile would only
    // scan it again.
    UpdateEditActions();
    UpdateFooterTips(false);
}

void TEditorForm::SetNoWatermark(bool value)
{
    if (FNoWatermark == value)
        return;
    FNoWatermark = value;
    if (FDocument.SourceBitmapSet())
        RequestRebuild();
}

void TEditorForm::SetNoHints(bool value)
{
    if (FNoHints == value)
        return;
    FNoHints = value;
    if (FTools)
        ApplyToolState();
    UpdateFooterTips(false);
}

void TEditorForm::RequestRebuild()
{
    // A finished gesture or undo step arrives here too; what the paint shows must follow it.
    FView.InvalidateComposite();
    tmrRedraw.start(RedrawRequestMs);
}

void TEditorForm::NewDocument()
{
    // The recognized lines and the selection belong to the picture and the layout they were made
    // on; the next picture has neither.
    TextSelectOff();
    FPointer->CancelSelectionGesture();
    FAreaSelection.Clear();
    FCaptions.Clear();
    RefillCaptionControls();
    FDocument.NewDocument();
    FAutoRedactCompleted = false;
    FAutoRedactAnnotation = TEditorAnnotation();
    FHistory.Clear();
    FView.InvalidateComposite();
    UpdateEditActions();
}

void TEditorForm::UpdateEditActions()
{
    // The tiles of actions that cannot run now are not shown at all.
    FTools->SetTileVisible(TToolTile::Move,
        !FDocument.Annotations().isEmpty() || FAreaSelection.Active());
    FTools->SetTileVisible(TToolTile::Undo, FEditActions.CanUndo());
    FTools->SetTileVisible(TToolTile::Redo, FEditActions.CanRedo());
    FTools->SetTileVisible(TToolTile::Reset, FEditActions.CanReset());
    FTools->SetTileVisible(TToolTile::Redact,
        FDocument.SourceBitmapSet() && !FHost.WindowsSettings().AutoRedact);
    UpdateSelectionActions();
    UpdateAutoRedactTip();
    FPaintBox->update();
}

void TEditorForm::UpdateFooterTips(bool chooseAgain)
{
    if (!FFooterTip)
        return;
    const bool autoRedact = FHost.WindowsSettings().AutoRedact;
    if (chooseAgain || FFooterTip->text().isEmpty() || autoRedact != FAutoRedactOn) {
        // Redaction is announced below a tip that does not depend on it. The double-click
        // sharing tip (chances 3 and 4 of 0..4) waits for sharing to exist.
        FFooterTip->setText(autoRedact ? FooterTipText([] { return 1; })
                                       : FooterTipText([] { return int(QRandomGenerator::global()->bounded(3)); }));
    }
    FAutoRedactOn = autoRedact;
    FFooterTip->setVisible(!FNoHints);
    // The second line is kept free while automatic redaction is on, so the view does not
    // shrink when its result is announced.
    FFooter->setFixedHeight(autoRedact ? FooterHeight + FAutoRedactTip->sizeHint().height() : FooterHeight);
    UpdateAutoRedactTip();
}

void TEditorForm::UpdateAutoRedactTip()
{
    if (!FAutoRedactTip)
        return;
    QString text;
    if (FAutoRedactCompleted && FHost.WindowsSettings().AutoRedact) {
        if (!FAutoRedactAnnotation.HasBitmap())
            text = AutoRedactTipText(false);
        else if (FDocument.Annotations().contains(FAutoRedactAnnotation))
            text = AutoRedactTipText(true);
    }
    FAutoRedactTip->setText(text);
    FAutoRedactTip->setVisible(!text.isEmpty());
}

void TEditorForm::ResetForm()
{
    FPointer->CancelSelectionGesture();
    FAreaSelection.Clear();
    FAutoShareAction = csaNone;
    FDocument.SetAutoSavePending(false);
    FDocument.SetAutoRedactPending(false);
    NewDocument();
    FDocument.ResetDocument();
    FView.Reset();
    FSolidColors = {QColor(Qt::white), QColor(Qt::white), QColor(Qt::white), QColor(Qt::white)};
    SetTool(Tool_None);
    FSettingsPanel->SetAutoCropVisible(false);
    FPaintBoxPainted = false;
    FUI_RespLastState.clear();
}

void TEditorForm::SetImage(
    const QImage &bitmap, quint32 color, bool alreadySaved, TCaptureShareAction shareAction)
{
    if (bitmap.isNull() || bitmap.width() < 1 || bitmap.height() < 1)
        throw ECapturoError(
            Translate(QStringLiteral("Cannot edit an empty screenshot."),
                QStringLiteral("Capturo.empty-screenshot")));
    FPointer->CancelSelectionGesture();
    FAreaSelection.Clear();
    NewDocument();
    SetTool(Tool_None);
    FView.ForgetLastBuild();

    const QColor background = color == NoImageColor ? QColor(Qt::white)
                                                    : QColor::fromRgb(color & 0xFFFFFF);
    TEditorImageColors colors;
    try {
        colors = FDocument.SetImage(bitmap, background, alreadySaved, CurrentCleanState());
    } catch (const std::bad_alloc &) {
        FDocument.ResetDocument();
        throw OutOfMemoryError();
    }
    FAutoShareAction = shareAction;
    FSolidColors = {QColor(Qt::white), colors.SwatchColors[0], colors.SwatchColors[1],
        colors.SwatchColors[2]};
    FBackgroundPanel->SetSolidColors(FSolidColors);

    ApplyDefaultPictureOptions();
    FSettingsPanel->SetAutoCropVisible(FDocument.UserBitmap().size() != FDocument.SourceBitmap().size());
    RecreatePaintBuffer();
    ReadPictureOptions(false);
    try {
        FView.RebuildLayout({&FDocument, &FCaptions, FPictureOptions, FNoWatermark, size(),
            FPaintBox->DeviceSize(), FHost.WatermarkText(), FSolidColors});
    } catch (const ECapturoError &) {
        ResetForm();
        throw;
    }
    RenderBackgroundThumbnails();

    FDocument.MarkClean(CurrentCleanState());
    FDocument.SetDocumentSaved(alreadySaved);
    UpdateEditActions(); // the picture's own actions (Redact) are offered now
    FPaintBox->update();
}

bool TEditorForm::ReplaceImage(const QImage &bitmap)
{
    if (!CloseQuery() || FHost.IsTerminating())
        return false;
    // Called from the queue of files handed to the program, outside any handler that would
    // tell the user: a picture that cannot be loaded (too little memory for it) is told here, and
    // the window stays, now without a picture, for the next one.
    try {
        ResetForm();
        SetImage(bitmap, NoImageColor, true, csaNone);
    } catch (const std::exception &error) {
        ShowError(error);
        return false;
    }
    const bool wasShown = isVisible();
    show();
    BringToFront();
    // A window already on the screen is not shown again, so the steps a new picture takes on
    // showing (automatic redaction) are started here.
    if (wasShown)
        QTimer::singleShot(0, this, [this] { RunAutomaticActions(); });
    return true;
}

int TEditorForm::ShowModal()
{
    FShownModally = true;
    FCloseRequested = false;
    const int result = exec();
    FShownModally = false;
    return result;
}

void TEditorForm::ApplyDefaultPictureOptions()
{
    const TScreenshotDefaults &defaults = FHost.WindowsSettings().ScreenshotDefaults;
    FPictureOptions = DefaultPictureOptions(defaults);
    FSettingsPanel->ApplyDefaults(defaults);
    FBackgroundPanel->SetActiveIndex(FPictureOptions.bgImageIndex);
    FDocument.SetAutoCrop(FSettingsPanel->AutoCrop());
}

bool TEditorForm::ReadPictureOptions(bool recomputeView)
{
    const bool changed = ::ReadPictureOptions(
        FSettingsPanel->Texts(), FDocument.DisplayedBitmap().size(), FPictureOptions);
    if (recomputeView)
        FView.UpdateViewGeometry(FPaintBox->DeviceSize());
    return changed;
}

TEditorCleanState TEditorForm::CurrentCleanState() const
{
    return {FPictureOptions, FDocument.AutoCrop(), FNoWatermark, FCaptions.StateKey()};
}

TEditorPendingInput TEditorForm::PendingInput() const
{
    TEditorPendingInput input;
    input.ButtonDown = FPointer->MouseDownActive();
    input.BlurTimerRunning = FPointer->Blur().TimerRunning();
    input.TextEditing = FText->TextEditing();
    input.TextEditorText = FText->Text();
    return input;
}

bool TEditorForm::HasUnsavedChanges()
{
    ReadPictureOptions(false);
    return FDocument.HasUnsavedChanges(CurrentCleanState(), PendingInput());
}

bool TEditorForm::NeedsClosePrompt()
{
    ReadPictureOptions(false);
    return FDocument.NeedsClosePrompt(
        FHost.WindowsSettings().NoConfirmations, CurrentCleanState(), PendingInput());
}

bool TEditorForm::CloseQuery()
{
    if (!NeedsClosePrompt())
        return true;
    const QString text = FDocument.DocumentSaved()
        ? Translate(QStringLiteral("You have unsaved changes to this screenshot. Are you sure you "
                                   "want to close without saving?"),
              QStringLiteral("Capturo.close-unsaved-confirm"))
        : Translate(QStringLiteral("This screenshot has not been saved. Are you sure you want to "
                                   "close without saving?"),
              QStringLiteral("Capturo.close-unsaved-screenshot-confirm"));
    const int answer = MessageDialog(text, mtConfirmation, ButtonBit(mbYes) | ButtonBit(mbNo), 0, mbNo);
    FModalDialogClosed = TickCountMs();
    if (answer == mrYes)
        return true;
    if (answer == mrNo && SaveAction) {
        // A save that cannot start (a selection outside the picture) is told; the window stays.
        RunOutput(SaveAction);
        return !NeedsClosePrompt();
    }
    return false;
}

void TEditorForm::closeEvent(QCloseEvent *event)
{
    // While the program ends (Exit, a signal, the session) nothing may stop it with a question.
    if (!FHost.IsTerminating() && !CloseQuery()) {
        event->ignore();
        return;
    }
    FCloseRequested = true;
    FShownModally = false;
    FAutoShareAction = csaNone;
    QDialog::closeEvent(event);
    done(QDialog::Accepted);
    // The next picture comes with SetImage and brings everything anew. A tray program lives for
    // days, and a 4K picture with its result, views and undo steps would hold hundreds of
    // megabytes until then.
    ResetForm();
    // The same for what the program keeps for pictures it shows: the shrunk copies of the view,
    // and the built-in background pictures, decoded for the previews (80 MB).
    TShrunkImageCache::Shared().Clear();
    BackgroundImagesInstance().Release();
    // The hidden window's own pixels (a 4K window's are 32 MB): the next paint after the window
    // shows again gives the store the window's size back.
    if (QBackingStore *store = backingStore())
        store->resize(QSize(1, 1));
}

void TEditorForm::reject()
{
    // Escape and the window manager's close go through the same question as the close button.
    close();
}

void TEditorForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    UI_ApplyColorScheme();
    TrySetInitialSize();
    FFadeIn.Start();
    RequestRebuild();
    // After the window is on the screen, so a slow disk never delays the picture.
    QTimer::singleShot(0, this, [this] { RunAutomaticActions(); });
}

void TEditorForm::hideEvent(QHideEvent *event)
{
    FFadeIn.Stop();
    FText->FinishText();
    FTextSelect.Clear();
    FDocument.CancelEdit();
    FPointer->CancelGesture();
    // A scan's result is of no use to a closed editor; its automatic save would surprise.
    if (FScanProgress && !event->spontaneous())
        FScanProgress->Cancel();
    QDialog::hideEvent(event);
}

void TEditorForm::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    RequestRebuild();
}

void TEditorForm::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        FTitlePanel->SetMaximizedLook(isMaximized());
    // Losing the activation while a button is held is X11's way of telling that another window
    // took the pointer.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()
        && FPointer->MouseDownActive())
        CancelMode();
}

void TEditorForm::CancelMode()
{
    FPointer->CancelSelectionGesture();
    if (FPointer->MouseDownActive() && FDocument.EditInProgress())
        FDocument.CancelEdit();
    FPointer->CancelGesture();
    UpdateEditActions();
}

void TEditorForm::ToggleMaximized()
{
    if (isMaximized())
        showNormal();
    else
        showMaximized();
}

void TEditorForm::CaptionChanged(bool hadText)
{
    if (FUI_FillingCaptions)
        return;
    // Undo steps must not bring back caption text the user has typed over since.
    if (hadText || FCaptions.HasText())
        FHistory.CaptionsChanged(FDocument.DrawingLayer() != nullptr);
    // A caption moves the picture within the result: a selection or the copy buttons would now
    // stand over something else than what they were made for.
    TextSelectOff();
    FPointer->CancelSelectionGesture();
    FAreaSelection.Clear();
    UpdateEditActions();
    RequestRebuild();
}

void TEditorForm::RefillCaptionControls()
{
    FUI_FillingCaptions = true;
    FCaptionPanel->Refill();
    FUI_FillingCaptions = false;
}

void TEditorForm::DoUndoExecute()
{
    StepHistory([this] { FEditActions.Undo(); });
}

void TEditorForm::DoRedoExecute()
{
    StepHistory([this] { FEditActions.Redo(); });
}

void TEditorForm::StepHistory(const std::function<void()> &step)
{
    // What the overlay and the Move frame showed belongs to the edits being replaced.
    TextSelectOff();
    FDocument.SetMoveHover(-1);
    step();
    // The tool may have nothing left to work on (Move without edits), and its tip and tiles follow.
    ApplyToolState();
    FPaintBox->update();
}

void TEditorForm::DoResetExecute()
{
    FEditActions.Reset();
    FPointer->CancelSelectionGesture();
    FAreaSelection.Clear();
    SetTool(Tool_None);
    UpdateEditActions();
}

void TEditorForm::tmrRedrawTimer()
{
    if (FUI_RedrawLock || FPointer->MouseDownActive() || FPointer->Blur().Busy()
        || !FDocument.SourceBitmapSet())
        return;
    FUI_RedrawLock = true;
    try {
        RecreatePaintBuffer();
        ReadPictureOptions(true);
        if (FView.RebuildLayout({&FDocument, &FCaptions, FPictureOptions, FNoWatermark, size(),
                FPaintBox->DeviceSize(), FHost.WatermarkText(), FSolidColors}))
            FPaintBox->update();
        CheckTextSelectPicture();
        const QString windowSize
            = QString::number(width()) + u'x' + QString::number(height());
        if (windowSize != FUI_RespLastState) {
            RecreatePaintBuffer();
            FUI_RespLastState = windowSize;
        }
    } catch (const std::exception &error) {
        // A rebuild that cannot succeed (no memory for the result) would fail again on every
        // tick: it is told once, and the timer waits while the message is open.
        if (!FRebuildFailureShown) {
            FRebuildFailureShown = true;
            tmrRedraw.stop();
            ShowError(error);
        }
        tmrRedraw.start(RedrawIdleMs);
        FUI_RedrawLock = false;
        return;
    }
    FRebuildFailureShown = false;
    tmrRedraw.setInterval(RedrawIdleMs);
    FUI_RedrawLock = false;
}

void TEditorForm::RecreatePaintBuffer()
{
    FView.UpdateViewGeometry(FPaintBox->DeviceSize());
    FPaintBox->update();
}

void TEditorForm::PaintBoxPaint(QPainter &painter, const QRect &exposed)
{
    FView.Paint(painter, FPaintBox->rect(), FPaintBox->devicePixelRatioF(), FDocument, exposed);
    PaintOverlays(painter);
    PaintTextSelect(painter);
    if (FView.ResultImageGenerated())
        FPaintBoxPainted = true;
    // The text box follows the picture wherever the view has put it since.
    FText->LayoutTextEditor();
}

void TEditorForm::RenderBackgroundThumbnails()
{
    const int size = FBackgroundPanel->IconSize();
    const QImage &displayed = FDocument.DisplayedBitmap();
    // Backgrounds 2..5 are solid swatches, the pictures 6..11 look the same for every
    // screenshot; the others show what they would draw around this one.
    for (int index = 0; index <= TPictureOptions::MaxBackgroundIndex; ++index) {
        if (index >= 6 && index <= 11) {
            // Made once per window and size: they would decode all six pictures again.
            if (size != FBuiltInThumbnailSize)
                FBackgroundPanel->SetThumbnail(index, RenderSettingsThumbnail(index, size));
        }
        else if (index < 2 || index > 5)
            FBackgroundPanel->SetThumbnail(index, RenderBackgroundThumbnail(
                index, size, displayed, FDocument.ShapePalette()));
    }
    FBuiltInThumbnailSize = size;
}

void TEditorForm::TrySetInitialSize()
{
    if (FEditorSizeSet || !FDocument.SourceBitmapSet() || !FView.ResultImageGenerated())
        return;
    FEditorSizeSet = true;
    QScreen *editorScreen = screen() ? screen() : QGuiApplication::primaryScreen();
    QWidget *main = FHost.MainWindowWidget();
    QScreen *mainScreen = main && main->screen() ? main->screen() : editorScreen;
    // The screenshot is shown pixel for pixel, so on a HiDPI screen it takes fewer logical
    // pixels than it has; the room around it and the screens are measured in logical pixels.
    const qreal ratio = editorScreen->devicePixelRatio();
    TEditorScreens screens;
    screens.Desktop = editorScreen->virtualSize();
    screens.EditorMonitor = editorScreen->size();
    screens.MainMonitor = mainScreen->size();
    const TEditorInitialSize initial = TEditorWindowFrame::InitialSize(
        (QSizeF(FDocument.SourceBitmap().size()) / ratio).toSize(), TEditorTitlePanel::PanelHeight,
        FFooter->height(), screens);
    setMinimumSize(initial.Minimum);
    const QSize size = initial.Size;
    const QRect work = editorScreen->availableGeometry();
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, work));
    RequestRebuild();
}

void TEditorForm::BringToFront()
{
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    if (!isActiveWindow())
        QApplication::alert(this);
}

void TEditorForm::ShowError(const std::exception &error)
{
    const auto *capturoError = dynamic_cast<const ECapturoError *>(&error);
    MessageDialog(capturoError ? capturoError->Message() : QString::fromLocal8Bit(error.what()),
        mtError, ButtonBit(mbOK));
    FModalDialogClosed = TickCountMs();
}

std::unique_ptr<IEditorWindow> TEditorFormFactory::CreateEditorWindow()
{
    Q_ASSERT(FHost);
    return std::make_unique<TEditorForm>(*FHost);
}
