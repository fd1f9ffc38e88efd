// SPDX-License-Identifier: MIT
#include "editor/TextAnnotationEditor.h"

#include "editor/EditorDocument.h"
#include "editor/EditorView.h"
#include "editor/tools/ToolHost.h"
#include "foundation/ColorScheme.h"
#include "foundation/GlyphButton.h"
#include "foundation/Translate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Turns the text font into a QFont for the font dialog. The point size is at least 1, so a font
// whose SizeInPoints comes out as 0 or below still opens the dialog with a valid size.
QFont DialogFont(const TTextFont &font)
{
    QFont result(font.Name);
    result.setPointSize(std::max(1, font.SizeInPoints()));
    result.setBold((font.Style & TTextFont::StyleBold) != 0);
    result.setItalic((font.Style & TTextFont::StyleItalic) != 0);
    result.setUnderline((font.Style & TTextFont::StyleUnderline) != 0);
    result.setStrikeOut((font.Style & TTextFont::StyleStrikeout) != 0);
    return result;
}

// The dialog's family, size, style and effects; the colour stays the text's, which only the
// colour picker changes (the desktop's font dialog has no colour).
TTextFont ChosenTextFont(const TTextFont &current, const QFont &chosen)
{
    // Starts from the current font, so the fields the dialog does not choose, such as the colour,
    // carry over.
    TTextFont font = current;
    if (!chosen.family().isEmpty())
        font.Name = chosen.family();
    // The same sizes for captions and texts.
    if (const int height = ChosenFontHeight(chosen); height != 0)
        font.Height = height;
    // The style is rebuilt from the dialog's four flags alone, so any other bit in the old style
    // is dropped.
    font.Style = (chosen.bold() ? TTextFont::StyleBold : 0)
        | (chosen.italic() ? TTextFont::StyleItalic : 0)
        | (chosen.underline() ? TTextFont::StyleUnderline : 0)
        | (chosen.strikeOut() ? TTextFont::StyleStrikeout : 0);
    return font;
}

int RoundHalfEven(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

} // namespace

// Builds the hidden controls first, because TextFontChanged, UI_SetStrings and UI_ApplyColorScheme
// all reach into them. The TextChanged run inside TextFontChanged returns at once here, since no
// text is open yet.
TTextAnnotationEditor::TTextAnnotationEditor(
    IToolHost &host, const TEditorView &view, QWidget *paintBox)
    : QObject(nullptr)
    , FHost(host)
    , FView(view)
    , FPaintBox(paintBox)
{
    CreateControls(paintBox);
    TextFontChanged();
    UI_SetStrings();
    UI_ApplyColorScheme();
}

TTextAnnotationEditor::~TTextAnnotationEditor()
{
    // The application-wide filter is installed only while a text is open, so it is removed only in
    // that case.
    if (FTextEditing)
        qApp->removeEventFilter(this);
}

void TTextAnnotationEditor::CreateControls(QWidget *paintBox)
{
    // The box is a child of the paint box, so LayoutTextEditor places it in paint-box coordinates.
    // It stays hidden until BeginText.
    memoAnnotationText = new QPlainTextEdit(paintBox);
    memoAnnotationText->setObjectName(QStringLiteral("memoAnnotationText"));
    memoAnnotationText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memoAnnotationText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With wrapping off, the box breaks lines only where DrawTextAnnotation splits them, so the
    // box and the drawn text match line for line.
    memoAnnotationText->setLineWrapMode(QPlainTextEdit::NoWrap);
    memoAnnotationText->setFrameStyle(QFrame::Box | QFrame::Plain);
    memoAnnotationText->hide();
    // Every edit re-renders through TextChanged. That method ignores changes while no text is
    // open, including the ones fired by clear() in BeginText and HideTextEditor.
    connect(memoAnnotationText, &QPlainTextEdit::textChanged, this,
        &TTextAnnotationEditor::TextChanged);

    pnlAnnotationText = new QWidget(paintBox);
    pnlAnnotationText->setObjectName(QStringLiteral("pnlAnnotationText"));
    // The panel fills its own background, so the buttons sit on the scheme's background that
    // UI_ApplyColorScheme sets, not on the picture.
    pnlAnnotationText->setAutoFillBackground(true);
    pnlAnnotationText->hide();
    // Each button has no text and shows only its glyph; a click calls the member function it was
    // given.
    auto button = [this](const QString &name, const QString &glyph,
                      void (TTextAnnotationEditor::*click)()) {
        auto *result = new TGlyphButton(QString(), pnlAnnotationText);
        result->setObjectName(name);
        result->SetGlyph(glyph);
        result->setAutoDefault(false);
        // A click leaves the keyboard with the text box, where the user goes on typing.
        result->setFocusPolicy(Qt::TabFocus);
        connect(result, &QAbstractButton::clicked, this, click);
        return result;
    };
    btnAnnotationFont = button(QStringLiteral("btnAnnotationFont"),
        QStringLiteral("case-sensitive"), &TTextAnnotationEditor::ChooseTextFont);
    btnAnnotationColor = button(QStringLiteral("btnAnnotationColor"), QStringLiteral("type"),
        &TTextAnnotationEditor::ChooseTextColor);
    btnAnnotationDone = button(QStringLiteral("btnAnnotationDone"), QStringLiteral("check"),
        &TTextAnnotationEditor::FinishText);
    btnAnnotationCancel = button(QStringLiteral("btnAnnotationCancel"), QStringLiteral("x"),
        &TTextAnnotationEditor::TextCancel);
}

QString TTextAnnotationEditor::Text() const
{
    return memoAnnotationText->toPlainText();
}

void TTextAnnotationEditor::SetTextFont(const TTextFont &font)
{
    FTextFont = font;
    TextFontChanged();
}

void TTextAnnotationEditor::SetTextColor(const QColor &color)
{
    TTextFont font = FTextFont;
    font.Color = color.toRgb();
    font.Color.setAlpha(255);
    SetTextFont(font);
}

void TTextAnnotationEditor::BeginText(QPoint resultPoint)
{
    TEditorDocument &document = FHost.Document();
    // The pending edit opens first, so the origin computed below and the render in TextFontChanged
    // both read the document after BeginEdit.
    document.BeginEdit(FHost.ImageOrigin(), FHost.ResultSize());
    // The origin is kept as result point + image-to-layer offset + layer origin; TextChanged and
    // LayoutTextEditor subtract the same terms. Example: result point (10,20), offset (5,0) and
    // layer origin (100,100) give (115,120); the layer position is then (15,20).
    FTextOrigin
        = resultPoint + document.ImageToLayerOffset(FHost.ImageOrigin()) + document.LayerOrigin();

    // Cleared while FTextEditing is still false, so the textChanged it fires does not render.
    memoAnnotationText->clear();
    FTextEditing = true;
    // The wheel and the keys that end the text are looked at before any widget sees them.
    qApp->installEventFilter(this);
    // Now that FTextEditing is set, TextFontChanged's TextChanged renders the empty text and lays
    // out the box for the first time.
    SetHints();
    TextFontChanged();

    memoAnnotationText->show();
    memoAnnotationText->raise();
    pnlAnnotationText->show();
    pnlAnnotationText->raise();
    if (memoAnnotationText->window()->isVisible())
        memoAnnotationText->setFocus();
    Notify(EditActionsChanged);
}

void TTextAnnotationEditor::TextChanged()
{
    if (!FTextEditing)
        return;
    TEditorDocument &document = FHost.Document();
    // Without a gesture layer nothing is drawn, but the box is still laid out and the host is
    // still told of a change.
    if (QImage *layer = document.GestureLayer()) {
        // The whole text again on a cleared layer: a new font or a deleted line leaves nothing
        // of the previous rendering behind.
        layer->fill(Qt::transparent);
        DrawTextAnnotation(*layer, Text(), FTextFont, FTextOrigin - document.LayerOrigin());
        document.ComposeGesture();
    }
    LayoutTextEditor();
    FHost.GestureChanged(QRect());
}

void TTextAnnotationEditor::FinishText()
{
    if (!FTextEditing)
        return;
    // Blankness is judged before HideTextEditor clears the box. A text of only spaces or line
    // breaks is cancelled instead of committed.
    const bool blank = Text().trimmed().isEmpty();
    // The box is hidden, and FTextEditing made false, before the document commits or cancels, so
    // nothing renders into the gesture layer in between.
    HideTextEditor();
    TEditorDocument &document = FHost.Document();
    if (blank)
        document.CancelEdit();
    else
        document.CommitEdit();
    Notify(EditActionsChanged);
    Notify(Finished);
}

void TTextAnnotationEditor::HideTextEditor()
{
    // With no text open this only moves focus, hides and clears the controls; the filter is
    // removed only if it was installed.
    const bool wasEditing = FTextEditing;
    FTextEditing = false;
    if (wasEditing)
        qApp->removeEventFilter(this);
    // Hidden with the keyboard, the box would hand it to the next control in the tab order (an
    // edit field that keeps the window's shortcuts for itself); the window takes it instead.
    QWidget *window = memoAnnotationText->window();
    QWidget *focus = window->focusWidget();
    if (focus
        && (focus == memoAnnotationText || memoAnnotationText->isAncestorOf(focus)
            || pnlAnnotationText->isAncestorOf(focus)))
        window->setFocus();
    memoAnnotationText->hide();
    pnlAnnotationText->hide();
    // Cleared after FTextEditing is false, so the textChanged it fires draws nothing.
    memoAnnotationText->clear();
}

// Unlike FinishText, this does not check FTextEditing and does not notify Finished.
void TTextAnnotationEditor::TextCancel()
{
    FHost.Document().CancelEdit();
    HideTextEditor();
    Notify(EditActionsChanged);
}

void TTextAnnotationEditor::ChooseTextFont()
{
    // Does nothing unless a text is open and a dialog function is set; FontDialog can be replaced,
    // for example by a test.
    if (!FTextEditing || !FontDialog)
        return;
    const std::optional<QFont> chosen
        = FontDialog(memoAnnotationText->window(), DialogFont(FTextFont));
    // ModalDialogClosed fires whether or not a font was chosen.
    Notify(ModalDialogClosed);
    if (chosen)
        SetTextFont(ChosenTextFont(FTextFont, *chosen));
    // The text may have been closed while the dialog ran, so focus goes back to the box only if it
    // is still open and the window is visible.
    if (FTextEditing && memoAnnotationText->window()->isVisible())
        memoAnnotationText->setFocus();
}

void TTextAnnotationEditor::ChooseTextColor()
{
    if (!FTextEditing || !ColorDialog)
        return;
    QColor current = FTextFont.Color;
    current.setAlpha(255);
    // The dialog always starts from an opaque colour; an invalid answer is treated like a
    // cancelled one.
    const std::optional<QColor> chosen = ColorDialog(memoAnnotationText->window(), current);
    Notify(ModalDialogClosed);
    if (chosen && chosen->isValid())
        SetTextColor(*chosen);
    if (FTextEditing && memoAnnotationText->window()->isVisible())
        memoAnnotationText->setFocus();
}

// Order matters: the box font and colours come first, then the hints, then TextChanged renders and
// lays out with the new font.
void TTextAnnotationEditor::TextFontChanged()
{
    memoAnnotationText->setFont(BoxFont());
    ApplyBoxColors();
    ApplyColorButton();
    SetHints();
    TextChanged();
}

void TTextAnnotationEditor::LayoutTextEditor()
{
    const TEditorViewGeometry &geometry = FView.Geometry();
    // Until the view has a positive scale there is nothing to place the box against, so the
    // controls keep their current geometry.
    if (!FTextEditing || geometry.Scale() <= 0)
        return;
    const qreal ratio = FPaintBox->devicePixelRatioF();
    const double scale = BoxScale();
    const QFont font = BoxFont();
    // The font is set only when it differs from BoxFont, because this runs after every paint.
    if (memoAnnotationText->font() != font)
        memoAnnotationText->setFont(font);
    const QFontMetrics metrics(font);
    // The widest line is measured in the box font, which shows the text at the view's scale, so
    // the box width follows what is on screen.
    int widest = 0;
    for (const QString &line : TextAnnotationLines(Text()))
        widest = std::max(widest, metrics.horizontalAdvance(line));

    const TEditorDocument &document = FHost.Document();
    // Undoes the sums from BeginText, giving back the result point of the text's top-left.
    const QPoint resultPoint
        = FTextOrigin - document.LayerOrigin() - document.ImageToLayerOffset(FHost.ImageOrigin());
    TTextEditorLayoutInput input;
    // DrawOrigin is in device pixels, so it is divided by the ratio, and the result point is
    // scaled by BoxScale. Example: ratio 2, draw origin (200,100), view scale 1 and result point
    // (50,40) give (100 + 25, 50 + 20) = (125,70).
    input.TextPoint = geometry.DrawOrigin() / ratio + QPointF(resultPoint) * scale;
    input.PaintBox = FPaintBox->size();
    input.LineHeight = metrics.height();
    input.WidestLine = widest;
    // blockCount is at least 1 even for an empty box, while TextAnnotationLines returns no lines
    // for an empty text.
    input.LineCount = memoAnnotationText->document()->blockCount();
    const TTextEditorLayout layout = ComputeTextEditorLayout(input);

    // Each geometry and glyph size is set only when it changes, since this method runs after every
    // paint.
    if (memoAnnotationText->geometry() != layout.TextBox)
        memoAnnotationText->setGeometry(layout.TextBox);
    if (pnlAnnotationText->geometry() != layout.ButtonPanel)
        pnlAnnotationText->setGeometry(layout.ButtonPanel);
    // Buttons are placed by the layout's enum, so their order in the panel comes from
    // TTextEditorLayout, not from the order they were created in.
    TGlyphButton *buttons[TTextEditorLayout::ButtonCount] = {};
    buttons[TTextEditorLayout::btnFont] = btnAnnotationFont;
    buttons[TTextEditorLayout::btnColor] = btnAnnotationColor;
    buttons[TTextEditorLayout::btnDone] = btnAnnotationDone;
    buttons[TTextEditorLayout::btnCancel] = btnAnnotationCancel;
    for (int index = 0; index < TTextEditorLayout::ButtonCount; ++index) {
        if (buttons[index]->geometry() != layout.Buttons[size_t(index)])
            buttons[index]->setGeometry(layout.Buttons[size_t(index)]);
        if (buttons[index]->GlyphSize() != layout.IconSize)
            buttons[index]->SetGlyphSize(layout.IconSize);
    }
}

double TTextAnnotationEditor::BoxScale() const
{
    // The view is laid out in device pixels, the widgets in logical ones.
    const double scale = FView.Geometry().Scale();
    // Example: view scale 2 at device pixel ratio 2 gives 1 logical pixel per result pixel.
    return scale > 0 ? scale / FPaintBox->devicePixelRatioF() : 1.0;
}

QFont TTextAnnotationEditor::BoxFont() const
{
    // The text as large as the picture shows it, so the box reads like what it draws.
    QFont font = FTextFont.ToQFont();
    // Example: a 32-pixel font at BoxScale 0.5 is shown 16 pixels high; the size never falls below
    // 1 pixel.
    font.setPixelSize(std::max(1, RoundHalfEven(FTextFont.PixelHeight() * BoxScale())));
    return font;
}

void TTextAnnotationEditor::UI_SetStrings()
{
    SetHints();
}

void TTextAnnotationEditor::ApplyColorButton()
{
    QColor text = FTextFont.Color;
    text.setAlpha(255);
    TColorPalette palette = CurrentPalette();
    const QColor face = TextBoxBackground(text);
    // The hover and pressed shades are picked separately for the white face and the black face
    // that TextBoxBackground can return.
    const bool whiteFace = face == QColor(Qt::white);
    palette.Background = face;
    palette.Hover = whiteFace ? QColor(0xE6, 0xE6, 0xE6) : QColor(0x30, 0x30, 0x30);
    palette.Pressed = whiteFace ? QColor(0xCC, 0xCC, 0xCC) : QColor(0x50, 0x50, 0x50);
    palette.Text = text;
    btnAnnotationColor->SetColors(palette);
    btnAnnotationColor->update();
}

void TTextAnnotationEditor::UI_ApplyColorScheme()
{
    ApplyBoxColors();
    ApplyColorButton();
    // Only the panel takes the scheme's background; the box keeps the colours ApplyBoxColors gives
    // it.
    QPalette panel = pnlAnnotationText->palette();
    panel.setColor(QPalette::Window, CurrentPalette().Background);
    pnlAnnotationText->setPalette(panel);
    pnlAnnotationText->update();
}

void TTextAnnotationEditor::SetHints()
{
    // The hints carry the current font name, size and colour, which is why SetHints runs again
    // after each font change.
    btnAnnotationFont->setToolTip(
        Translate(QStringLiteral("Font"), QStringLiteral("Capturo.text-font"))
        + QStringLiteral(": ") + FTextFont.Name + QStringLiteral(", ")
        + QString::number(FTextFont.SizeInPoints()));
    btnAnnotationColor->setToolTip(
        Translate(QStringLiteral("Text color"), QStringLiteral("Capturo.text-color"))
        + QStringLiteral(": ") + FTextFont.Color.name(QColor::HexRgb).toUpper());
    btnAnnotationDone->setToolTip(
        Translate(QStringLiteral("Done"), QStringLiteral("Capturo.text-done"))
        + QStringLiteral(" (Ctrl+Enter)"));
    btnAnnotationCancel->setToolTip(
        Translate(QStringLiteral("Cancel"), QStringLiteral("Capturo.text-cancel"))
        + QStringLiteral(" (Esc)"));
    // The accessible name repeats the tooltip, shortcut hint included.
    for (TGlyphButton *button : {btnAnnotationFont, btnAnnotationColor, btnAnnotationDone, btnAnnotationCancel})
        button->setAccessibleName(button->toolTip());
}

void TTextAnnotationEditor::ApplyBoxColors()
{
    // The box keeps colours of its own, whatever the scheme: the text in its colour on the face
    // that shows it best. Only the frame follows the scheme.
    QColor text = FTextFont.Color;
    text.setAlpha(255);
    const QColor face = TextBoxBackground(text);
    QPalette palette = memoAnnotationText->palette();
    // All three colour groups get the same colours, so the box looks the same whether the window
    // is active or not and when disabled.
    for (const QPalette::ColorGroup group :
        {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, face);
        palette.setColor(group, QPalette::Window, face);
        palette.setColor(group, QPalette::Text, text);
        // The frame in the accent, whichever roles the style draws it with: over a busy picture
        // the box must stand out as the place being typed into.
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Light,
                 QPalette::Midlight, QPalette::Mid, QPalette::Dark, QPalette::Shadow})
            palette.setColor(group, role, CurrentPalette().Accent);
    }
    memoAnnotationText->setPalette(palette);
    // The viewport fills its own background, so the face colour shows behind the text.
    memoAnnotationText->viewport()->setAutoFillBackground(true);
}

bool TTextAnnotationEditor::eventFilter(QObject *watched, QEvent *event)
{
    // Only wheel events are redirected here; every other event goes to QObject's default handling.
    if (event->type() == QEvent::Wheel)
        return RedirectWheel(watched, event);
    return QObject::eventFilter(watched, event);
}

bool TTextAnnotationEditor::RedirectWheel(QObject *watched, QEvent *event)
{
    // While the box has the keyboard the wheel scrolls its lines wherever the pointer is in the
    // window, rather than the tool panel under the pointer.
    auto *target = qobject_cast<QWidget *>(watched);
    QWidget *window = memoAnnotationText->window();
    // Events are left alone while one is already being redirected, for non-widgets, for other
    // windows, when the box lacks focus, and when they are already aimed at the box or its
    // children.
    if (FRedirectingWheel || !target || target->window() != window
        || window->focusWidget() != memoAnnotationText || target == memoAnnotationText
        || memoAnnotationText->isAncestorOf(target))
        return false;
    // The flag stops re-entry, because sendEvent runs the application filter again for the resent
    // event.
    FRedirectingWheel = true;
    QCoreApplication::sendEvent(memoAnnotationText->viewport(), event);
    FRedirectingWheel = false;
    // Returning true keeps the original target from scrolling as well.
    return true;
}
