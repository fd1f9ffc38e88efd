// SPDX-License-Identifier: MIT
#include "editor/ToolPanelSection.h"

#include "foundation/ColorScheme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

TToolPanelSection::TToolPanelSection(int index, QWidget *content, QWidget *parent)
    : QWidget(parent)
    , FIndex(index)
    , FHeader(new QWidget(this))
    , FCaption(new QLabel(FHeader))
    , FArrow(new TSectionArrow(FHeader))
    , FContent(content)
{
    QFont captionFont = FCaption->font();
    captionFont.setBold(true);
    FCaption->setFont(captionFont);
    auto *header = new QHBoxLayout(FHeader);
    header->setContentsMargins(8, 0, 8, 0);
    FHeader->setFixedHeight(HeaderHeight);
    header->setSpacing(6);
    header->addWidget(FArrow);
    header->addWidget(FCaption, 1);
    FHeader->setCursor(Qt::PointingHandCursor);
    FHeader->installEventFilter(this);
    FCaption->installEventFilter(this);
    FArrow->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FHeader);
    content->setParent(this);
    layout->addWidget(content);
}

void TToolPanelSection::SetCaption(const QString &caption)
{
    FCaption->setText(caption);
}

void TToolPanelSection::SetOpen(bool open)
{
    FOpen = open;
    FContent->setVisible(open);
    FArrow->SetAngle(open ? 90 : 0);
}

void TToolPanelSection::UI_ApplyColorScheme()
{
    FArrow->update();
}

bool TToolPanelSection::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        auto *widget = static_cast<QWidget *>(watched);
        if (mouse->button() == Qt::LeftButton && widget->rect().contains(mouse->position().toPoint())) {
            Q_EMIT ToggleRequested(FIndex);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

TSectionArrow::TSectionArrow(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(20, 20);
}

void TSectionArrow::SetAngle(double angle)
{
    if (angle == FAngle)
        return;
    FAngle = angle;
    update();
}

void TSectionArrow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(CurrentPalette().Text, 1.5);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(FAngle);
    // A chevron pointing right at angle 0.
    const double w = 8, h = 12;
    QPainterPath chevron;
    chevron.moveTo(-w / 4, -h / 2);
    chevron.lineTo(w / 4, 0);
    chevron.lineTo(-w / 4, h / 2);
    painter.drawPath(chevron);
}
