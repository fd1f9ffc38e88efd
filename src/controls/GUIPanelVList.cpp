// SPDX-License-Identifier: MIT
#include "GUIPanelVList.h"

#include <QLabel>

TGUIPanelVList::TGUIPanelVList(QWidget *parent)
    : TCustomGUIPanelList(parent)
{
}

TGUIPanelVList::~TGUIPanelVList() = default;

// Measures a one-line label by sizing a hidden QLabel with a sample text. The label is made on the
// first call and reused. Only the last font's height is cached, so alternating between two fonts
// measures again on every switch.
int TGUIPanelVList::SingleLineLabelHeight(const QFont &font)
{
    // The cache is used only when both the font comparison and the font's key string match the
    // last measured font.
    if (FDummyLabelValid && font == FLastFont && font.key() == FLastFont.key())
        return FDummyLabelHeight;
    if (!FDummyLabel) {
        FDummyLabel = std::make_unique<QLabel>(QStringLiteral("Foobar"));
        FDummyLabel->setWordWrap(false);
    }
    FDummyLabel->setFont(font);
    FDummyLabelHeight = FDummyLabel->sizeHint().height();
    FLastFont = font;
    FDummyLabelValid = true;
    return FDummyLabelHeight;
}

void TGUIPanelVList::AddListState(TGUIListAdjustHasher &hasher) const
{
    // Each list-wide value that moves children is widened through int64 before hashing, so a
    // negative margin hashes as its sign-extended bits.
    for (int value :
        {FExtraLabelMargin, FExtraLabelSeparation, FExtraMemoMargin, FExtraCheckboxMargin})
        hasher.Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(value)));
    // The panel's own top and bottom margins count only with AlignWithMargins, the same condition
    // under which ApplyLayout passes them as OwnVerticalAlignMargins.
    const QMargins own = AlignWithMargins() ? Margins() : QMargins();
    hasher.Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(own.top())));
    hasher.Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(own.bottom())));
}

void TGUIPanelVList::AddControlState(TGUIListAdjustHasher &hasher, QWidget *control) const
{
    TCustomGUIPanelList::AddControlState(hasher, control);
    // With ResizeControls a label is at least one line of its font high.
    if (FResizeControls && qobject_cast<const QLabel *>(control))
        hasher.Add(qHash(control->font().key()));
}

void TGUIPanelVList::ApplyLayout(const QList<QWidget *> &controls)
{
    TPanelListOptions options = BaseOptions();
    options.ExtraLabelMargin = FExtraLabelMargin;
    options.ExtraLabelSeparation = FExtraLabelSeparation;
    options.ExtraMemoMargin = FExtraMemoMargin;
    options.ExtraCheckboxMargin = FExtraCheckboxMargin;
    // The top and bottom margins are added together: margins of 3 and 3 give 6.
    if (AlignWithMargins())
        options.OwnVerticalAlignMargins = Margins().top() + Margins().bottom();

    QList<TPanelListItem> items;
    for (QWidget *control : controls) {
        // The list places it; an alignment of its own would fight the list.
        if (auto *panel = qobject_cast<TGUIPanel *>(control))
            panel->SetAlign(TGUIPanel::alNone);
        TPanelListItem item = ItemFor(control);
        // Only labels under ResizeControls need a one-line height; same-font labels hit the cached
        // measurement.
        if (FResizeControls && item.Role == plrLabel)
            item.SingleLineHeight = SingleLineLabelHeight(control->font());
        items.append(item);
    }
    // Qt's logical pixels are 96-DPI pixels: the margins apply as they are.
    PlaceControls(controls, LayoutPanelVList(options, items, 96));
}
