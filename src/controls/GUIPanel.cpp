// SPDX-License-Identifier: MIT
#include "GUIPanel.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QDynamicPropertyChangeEvent>
#include <QPainter>

#include <algorithm>

#include "PanelListControl.h"

namespace {

// Keeps the panel's list of child widgets and lays them out on demand. The event handler adds each
// widget child on ChildAdded and installs the panel as its event filter. It drops the child on
// ChildRemoved, and it runs AdjustControls on polish, on layout requests and on a private posted
// event. The filter turns a child's move, resize, show, hide, font change or change of a watched
// dynamic property into ControlsChanged. The base AdjustControls only auto-sizes, moving the
// children so their bounding box starts at the origin and taking its size. FDestroying turns all
// of this off during destruction.
QEvent::Type AdjustEventType()
{
    // Registered on first use; one type number serves every panel.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

} // namespace

TGUIPanel::TGUIPanel(QWidget *parent)
    : QWidget(parent)
{
    resize(185, 41);
}

TGUIPanel::~TGUIPanel()
{
    // The children outlive this part of the object while QWidget deletes them; they must not
    // report to a half-destroyed panel.
    FDestroying = true;
    for (QWidget *control : std::as_const(FControlList))
        control->removeEventFilter(this);
    FControlList.clear();
}

void TGUIPanel::AdjustControls(bool ForceUpdate)
{
    Q_UNUSED(ForceUpdate);
    // The base panel keeps no fingerprint, so forcing changes nothing.
    if (FApplyingAdjustControls || FDestroying)
        return;
    // The flags are checked against the alignment again here.
    const bool sizeW = FAutoSizeW && AutoSizeWAllowed();
    const bool sizeH = FAutoSizeH && AutoSizeHAllowed();
    if (!(sizeW || sizeH) || FControlList.isEmpty())
        return;
    // While the flag is set, the children's move events and this resize come back through the
    // filter and events as calls that return at once, so the pass does not restart itself.
    FApplyingAdjustControls = true;
    QRect box;
    // All listed children count, hidden ones too; the first geometry starts the box.
    for (QWidget *control : std::as_const(FControlList))
        box = box.isNull() ? control->geometry() : box.united(control->geometry());
    // Example: children spanning x 10 to 110 give a shift of -10 and a width of 100, removing the
    // empty strip on the left.
    const QPoint shift(sizeW ? -box.left() : 0, sizeH ? -box.top() : 0);
    if (!shift.isNull()) {
        for (QWidget *control : std::as_const(FControlList))
            control->move(control->pos() + shift);
    }
    const QSize size(sizeW ? box.width() : width(), sizeH ? box.height() : height());
    if (size != this->size())
        resize(size);
    FApplyingAdjustControls = false;
}

void TGUIPanel::SetAutoSizeW(bool Value)
{
    if (Value && !AutoSizeWAllowed())
        Value = false;
    if (FAutoSizeW == Value)
        return;
    FAutoSizeW = Value;
    AdjustControls(false);
}

void TGUIPanel::SetAutoSizeH(bool Value)
{
    if (Value && !AutoSizeHAllowed())
        Value = false;
    if (FAutoSizeH == Value)
        return;
    FAutoSizeH = Value;
    AdjustControls(false);
}

void TGUIPanel::SetAlign(TAlign Value)
{
    if (FAlign == Value)
        return;
    FAlign = Value;
    // An alignment that fixes an axis turns auto-sizing off on it; alClient clears both.
    if (!AutoSizeWAllowed())
        FAutoSizeW = false;
    if (!AutoSizeHAllowed())
        FAutoSizeH = false;
    AlignChanged();
}

void TGUIPanel::SetAlignWithMargins(bool Value)
{
    if (FAlignWithMargins == Value)
        return;
    FAlignWithMargins = Value;
    AlignChanged();
}

void TGUIPanel::SetMargins(const QMargins &Value)
{
    if (FMargins == Value)
        return;
    FMargins = Value;
    AlignChanged();
}

void TGUIPanel::SetBackgroundColor(const QColor &AColor)
{
    FBackgroundColor = AColor;
    update();
}

void TGUIPanel::ClearBackgroundColor()
{
    FBackgroundColor = QColor();
    update();
}

bool TGUIPanel::AutoSizeWAllowed() const
{
    return FAlign != alTop && FAlign != alBottom && FAlign != alClient;
}

bool TGUIPanel::AutoSizeHAllowed() const
{
    return FAlign != alLeft && FAlign != alRight && FAlign != alClient;
}

bool TGUIPanel::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ChildAdded: {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        // Children arriving during destruction are not listed.
        if (child->isWidgetType() && !FDestroying)
            AddControl(static_cast<QWidget *>(child));
        break;
    }
    case QEvent::ChildRemoved:
        RemoveControl(static_cast<QChildEvent *>(event)->child());
        break;
    case QEvent::Polish:
        // Placed before the first paint.
        AdjustControls(false);
        break;
    case QEvent::LayoutRequest:
        // A child's size hint changed (a label's text or font, for one).
        AdjustControls(false);
        break;
    default:
        // FAdjustPosted is cleared first, so a change during this pass can post a new event; the
        // event stops here.
        if (event->type() == AdjustEventType()) {
            FAdjustPosted = false;
            AdjustControls(false);
            return true;
        }
        break;
    }
    return QWidget::event(event);
}

bool TGUIPanel::eventFilter(QObject *watched, QEvent *event)
{
    // A former child still carries this filter and is ignored; no event is ever consumed.
    if (FDestroying || watched->parent() != this)
        return false;
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::FontChange:
        ControlsChanged(false);
        break;
    case QEvent::DynamicPropertyChange: {
        const QByteArray name = static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName();
        if (name == ControlTagProperty || name == LabelAutoSizeProperty
            || name == ControlAlignMarginsProperty)
            ControlsChanged(false);
        break;
    }
    default:
        break;
    }
    return false;
}

void TGUIPanel::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    // An invalid colour, the default or after ClearBackgroundColor, paints nothing.
    if (!FBackgroundColor.isValid())
        return;
    QPainter painter(this);
    painter.fillRect(rect(), FBackgroundColor);
}

void TGUIPanel::ControlsChanged(bool added)
{
    if (added)
        PostAdjustControls();
    else
        AdjustControls(false);
}

void TGUIPanel::PostAdjustControls()
{
    // At most one adjust event is pending per panel.
    if (FAdjustPosted || FDestroying)
        return;
    FAdjustPosted = true;
    QCoreApplication::postEvent(this, new QEvent(AdjustEventType()));
}

void TGUIPanel::AddControl(QWidget *control)
{
    // Windows and duplicates are not listed.
    if (control->isWindow() || FControlList.contains(control))
        return;
    FControlList.append(control);
    control->installEventFilter(this);
    ControlsChanged(true);
}

void TGUIPanel::RemoveControl(QObject *control)
{
    // The child may be half destroyed: compare addresses only.
    const auto found = std::find_if(FControlList.begin(), FControlList.end(),
        [&](QWidget *w) { return static_cast<QObject *>(w) == control; });
    if (found == FControlList.end())
        return;
    FControlList.erase(found);
    // The event filter stays: the child may be half destroyed, and a child that moved to
    // another parent is ignored by it.
    if (!FDestroying)
        ControlsChanged(false);
}
