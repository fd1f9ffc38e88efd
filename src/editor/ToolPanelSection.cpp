// SPDX-License-Identifier: MIT
#include "editor/ToolPanelSection.h"

#include "controls/AnimatedArrow.h"
#include "foundation/ColorScheme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

// The section takes the content widget as its own child, so the section destroys it. The caption
// row is built from the arrow and the caption, and one event filter on three widgets turns a click
// on any of them into ToggleRequested.
TToolPanelSection::TToolPanelSection(int index, QWidget *content, QWidget *parent)
    : QWidget(parent)
    , FIndex(index)
    , FHeader(new QWidget(this))
    , FCaption(new QLabel(FHeader))
    , FArrow(new TAnimatedArrow(FHeader))
    , FContent(content)
{
    QFont captionFont = FCaption->font();
    captionFont.setBold(true);
    FCaption->setFont(captionFont);
    auto *header = new QHBoxLayout(FHeader);
    header->setContentsMargins(8, 0, 8, 0);
    FHeader->setFixedHeight(HeaderHeight);
    header->setSpacing(6);
    FArrow->setFixedSize(20, 20);
    header->addWidget(FArrow);
    header->addWidget(FCaption, 1);
    FHeader->setCursor(Qt::PointingHandCursor);
    // The filter is installed on the caption and the arrow as well as the header, so a release
    // reaches eventFilter whichever of the three lies under the pointer.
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

void TToolPanelSection::SetOpen(bool open, bool animate)
{
    FOpen = open;
    // Only the content is hidden; the header keeps its fixed height, so a closed section still
    // shows its caption row.
    FContent->setVisible(open);
    // Open points down, closed points right.
    FArrow->RotateTo(open ? 90 : 0, animate ? 100 : 0, 10);
}

void TToolPanelSection::UI_ApplyColorScheme()
{
    const TColorPalette &palette = CurrentPalette();
    FArrow->SetBackgroundColor(palette.Background);
    FArrow->SetArrowColor(palette.Text);
}

bool TToolPanelSection::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        auto *widget = static_cast<QWidget *>(watched);
        // The release position is in the watched widget's own coordinates, so comparing it with
        // rect() means a press dragged off the widget before release does not toggle. Returning
        // true consumes the release.
        if (mouse->button() == Qt::LeftButton && widget->rect().contains(mouse->position().toPoint())) {
            Q_EMIT ToggleRequested(FIndex);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
