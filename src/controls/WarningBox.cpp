// SPDX-License-Identifier: MIT
#include "WarningBox.h"

#include "foundation/ColorScheme.h"
#include "foundation/DpiScale.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

// Fields come back in declaration order (Background, Border, Text, Warning); the constructor and
// ApplyColorMode both copy all four into the widget.
TWarningBoxColors WarningBoxColors(bool dark)
{
    if (dark)
        return {
            QColor(48, 40, 20), QColor(112, 86, 30), QColor(244, 229, 190), QColor(232, 178, 52)};
    return {QColor(255, 248, 239), QColor(237, 215, 165), QColor(104, 75, 5), QColor(180, 123, 0)};
}

// A pure function of size, PPI and metrics: paintEvent draws from its result, and UpdateBox and
// resizeEvent place the label from it, so shape and text stay aligned.
TWarningBoxLayout LayoutWarningBox(QSize client, int ppi, const TWarningBoxMetrics &metrics)
{
    const auto s = [ppi](int value) { return ScaleForPpi(value, ppi); };
    const int width = client.width();
    const int height = client.height();
    TWarningBoxLayout layout;
    // The geometry below is still computed for tiny sizes; only paintEvent consults Visible and
    // then skips drawing.
    layout.Visible = width > 1 && height > 1;

    // A positive border never scales below one pixel; zero or negative gives no outline, and Body
    // then spans the client area minus one pixel.
    const int b = metrics.BorderWidth > 0 ? qMax(1, s(metrics.BorderWidth)) : 0;
    layout.BorderPen = b;
    // Inset by half the pen so the stroke, centred on the edge, stays inside: at 500x72 with b =
    // 1, Body spans 0.5..498.5 and the stroke reaches 499.
    layout.Body = QRectF(b / 2.0, b / 2.0, width - 1 - b, height - 1 - b);
    // Capped at half the shorter side of Body, so a body 16 pixels tall gets a radius of at most 8
    // whatever CornerRadius says.
    layout.Radius
        = qMin<qreal>(s(metrics.CornerRadius), qMin(layout.Body.width(), layout.Body.height()) / 2);

    const int horizontalPadding = s(metrics.HorizontalPadding);
    const int verticalPadding = s(metrics.VerticalPadding);
    const int iconSize = s(metrics.IconSize);
    // An icon size that scales to zero or less drops the icon, and the label then starts right
    // after the left padding.
    layout.HasIcon = iconSize > 0;
    if (layout.HasIcon) {
        const qreal p = qMax(1, s(2));
        layout.IconPen = static_cast<int>(p);
        // The triangle is inset by half its pen so its outline stays in the iconSize square,
        // centred on the widget's height rather than on Body.
        const qreal x0 = horizontalPadding + p / 2;
        const qreal y0 = (height - iconSize) / 2.0 + p / 2;
        const qreal apexX = x0 + (iconSize - p) / 2;
        layout.Triangle[0] = QPointF(apexX, y0);
        layout.Triangle[1] = QPointF(x0 + iconSize - p, y0 + iconSize - p);
        layout.Triangle[2] = QPointF(x0, y0 + iconSize - p);
        // Stem and dot are placed by fractions of iconSize below the triangle's top: stem 31% to
        // 62%, dot from 75% with a diameter of 1.3 pens, centred on the apex line.
        layout.Stem = QLineF(apexX, y0 + 0.31 * iconSize, apexX, y0 + 0.62 * iconSize);
        layout.Dot = QRectF(apexX - 0.65 * p, y0 + 0.75 * iconSize, 1.3 * p, 1.3 * p);
    }

    // With scaled padding 18, icon 22 and spacing 14 the label starts at x = 54; qMax keeps its
    // size at zero, never negative, in a cramped box.
    const int left = horizontalPadding + (layout.HasIcon ? iconSize + s(metrics.IconSpacing) : 0);
    layout.Label = QRect(left, verticalPadding, qMax(0, width - left - horizontalPadding),
        qMax(0, height - 2 * verticalPadding));
    return layout;
}

namespace {

constexpr int Ppi = 96;

} // namespace

TOVZWarningBox::TOVZWarningBox(QWidget *parent)
    : QWidget(parent)
    , FTextLabel(new QLabel(this))
{
    setFocusPolicy(Qt::NoFocus);
    FTextLabel->setObjectName(QStringLiteral("FTextLabel"));
    FTextLabel->setWordWrap(true);
    FTextLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Plain text without a buddy: an "&" in a message is shown, not taken as an accelerator.
    FTextLabel->setTextFormat(Qt::PlainText);
    FTextLabel->setAutoFillBackground(false);
    FTextLabel->setAttribute(Qt::WA_TranslucentBackground);
    // The filter turns left releases on the label into OnClick.
    FTextLabel->installEventFilter(this);
    FTextLabel->setText(QStringLiteral("Warning message"));
    // Colours follow the scheme at construction; a later scheme switch needs ApplyColorMode.
    const TWarningBoxColors colors = WarningBoxColors(IsDarkSchemeApplied());
    FBackgroundColor = colors.Background;
    FBorderColor = colors.Border;
    FTextColor = colors.Text;
    FWarningColor = colors.Warning;
    // Sized to the 500x72 hint before UpdateBox so the first label geometry is computed for a real
    // size.
    resize(sizeHint());
    UpdateBox();
}

void TOVZWarningBox::ApplyColorMode(bool dark)
{
    const TWarningBoxColors colors = WarningBoxColors(dark);
    FBackgroundColor = colors.Background;
    FBorderColor = colors.Border;
    FTextColor = colors.Text;
    FWarningColor = colors.Warning;
    UpdateBox();
}

QString TOVZWarningBox::Caption() const
{
    return FTextLabel->text();
}

void TOVZWarningBox::SetCaption(const QString &caption)
{
    FTextLabel->setText(caption);
}

// Each colour and metric setter stores the value unchecked and calls UpdateBox, which re-places
// the label and schedules a repaint.
void TOVZWarningBox::SetBackgroundColor(const QColor &color)
{
    FBackgroundColor = color;
    UpdateBox();
}

void TOVZWarningBox::SetBorderColor(const QColor &color)
{
    FBorderColor = color;
    UpdateBox();
}

void TOVZWarningBox::SetTextColor(const QColor &color)
{
    FTextColor = color;
    UpdateBox();
}

void TOVZWarningBox::SetWarningColor(const QColor &color)
{
    FWarningColor = color;
    UpdateBox();
}

void TOVZWarningBox::SetBorderWidth(int value)
{
    FMetrics.BorderWidth = value;
    UpdateBox();
}

void TOVZWarningBox::SetCornerRadius(int value)
{
    FMetrics.CornerRadius = value;
    UpdateBox();
}

void TOVZWarningBox::SetHorizontalPadding(int value)
{
    FMetrics.HorizontalPadding = value;
    UpdateBox();
}

void TOVZWarningBox::SetVerticalPadding(int value)
{
    FMetrics.VerticalPadding = value;
    UpdateBox();
}

void TOVZWarningBox::SetIconSize(int value)
{
    FMetrics.IconSize = value;
    UpdateBox();
}

void TOVZWarningBox::SetIconSpacing(int value)
{
    FMetrics.IconSpacing = value;
    UpdateBox();
}

TWarningBoxLayout TOVZWarningBox::CurrentLayout() const
{
    return LayoutWarningBox(size(), Ppi, FMetrics);
}

// Both text roles are set so the label uses FTextColor; its geometry comes from the layout
// paintEvent uses.
void TOVZWarningBox::UpdateBox()
{
    QPalette labelPalette = FTextLabel->palette();
    labelPalette.setColor(QPalette::WindowText, FTextColor);
    labelPalette.setColor(QPalette::Text, FTextColor);
    FTextLabel->setPalette(labelPalette);
    FTextLabel->setGeometry(CurrentLayout().Label);
    update();
}

// A left release on the label is always swallowed, but raises OnClick only if it ends inside the
// label; other events pass to the base filter.
bool TOVZWarningBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FTextLabel && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            // Swallowed: the label ignores the release, which would reach the box a second time.
            if (FTextLabel->rect().contains(mouse->position().toPoint()))
                Q_EMIT OnClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TOVZWarningBox::paintEvent(QPaintEvent *)
{
    const TWarningBoxLayout layout = CurrentLayout();
    if (!layout.Visible)
        return;
    QPainter painter(this);
    // The box sits on its parent's colour; the corners outside the body show it.
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(FBackgroundColor);
    if (layout.BorderPen > 0)
        painter.setPen(QPen(FBorderColor, layout.BorderPen));
    else
        painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(layout.Body, layout.Radius, layout.Radius);

    if (!layout.HasIcon)
        return;
    // The triangle outline and stem share one round-capped pen; the dot is then filled with no
    // pen.
    QPen pen(FWarningColor, layout.IconPen);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(layout.Triangle, 3);
    painter.drawLine(layout.Stem);
    painter.setPen(Qt::NoPen);
    painter.setBrush(FWarningColor);
    painter.drawEllipse(layout.Dot);
}

// Releases on the box outside the label arrive here; the rect check drops one made after the
// pointer left the widget.
void TOVZWarningBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT OnClick();
    QWidget::mouseReleaseEvent(event);
}

void TOVZWarningBox::resizeEvent(QResizeEvent *event)
{
    FTextLabel->setGeometry(CurrentLayout().Label);
    QWidget::resizeEvent(event);
}
