// SPDX-License-Identifier: MIT
#include "PanelListControl.h"

#include <QLabel>
#include <QVariant>
#include <QWidget>

void SetControlTag(QWidget *control, int tag)
{
    control->setProperty(ControlTagProperty, tag);
}

int ControlTag(const QWidget *control)
{
    // A control that was never tagged has no property, and toInt then yields 0, so untagged
    // controls share tag 0.
    return control->property(ControlTagProperty).toInt();
}

void SetLabelAutoSize(QLabel *label, bool autoSize)
{
    // The property is written only when the value differs. Asking for true on a label that was
    // never set therefore leaves the property absent, which already reads as true.
    if (LabelAutoSize(label) != autoSize)
        label->setProperty(LabelAutoSizeProperty, autoSize);
}

bool LabelAutoSize(const QLabel *label)
{
    const QVariant value = label->property(LabelAutoSizeProperty);
    // An absent property counts as true, so only an explicit false stops a label from taking the
    // size of its text.
    return !value.isValid() || value.toBool();
}

void SetControlAlignMargins(QWidget *control, const QMargins &margins)
{
    control->setProperty(ControlAlignMarginsProperty, QVariant::fromValue(margins));
}

void ClearControlAlignMargins(QWidget *control)
{
    // Storing an invalid QVariant removes the dynamic property, so ControlAlignMargins reports
    // nullopt again rather than zero margins.
    control->setProperty(ControlAlignMarginsProperty, QVariant());
}

std::optional<QMargins> ControlAlignMargins(const QWidget *control)
{
    const QVariant value = control->property(ControlAlignMarginsProperty);
    if (!value.isValid())
        return std::nullopt;
    return value.value<QMargins>();
}
