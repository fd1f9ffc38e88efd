// SPDX-License-Identifier: MIT
#include "GUIPanelHList.h"

TGUIPanelHList::TGUIPanelHList(QWidget *parent)
    : TCustomGUIPanelList(parent)
{
}

void TGUIPanelHList::AddListState(TGUIListAdjustHasher &hasher) const
{
    Q_UNUSED(hasher);
}

void TGUIPanelHList::ApplyLayout(const QList<QWidget *> &controls)
{
    QList<TPanelListItem> items;
    for (QWidget *control : controls)
        items.append(ItemFor(control));
    // Qt's logical pixels are 96-DPI pixels: the margins apply as they are.
    PlaceControls(controls, LayoutPanelHList(BaseOptions(), items, 96));
}
