// SPDX-License-Identifier: MIT
#include "editor/SelectionActionPanel.h"

#include "foundation/GlyphButton.h"
#include "foundation/Translate.h"

#include <QVBoxLayout>

// Builds the four buttons top to bottom as save, share, copy, cancel. Their index in FButtons is
// what the names array, the accessors, the signal connections and SetOutputEnabled all rely on, so
// a new order has to be made in all of them together.
TSelectionActionPanel::TSelectionActionPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlSelectionActions"));
    auto *list = new QVBoxLayout(this);
    list->setContentsMargins(12, 8, 12, 8);
    list->setSpacing(Gap);
    // Names are matched to FButtons by index, one entry for each of the four buttons.
    const char *names[] = {"btnSelectionSave", "btnSelectionShare", "btnSelectionCopy",
        "btnSelectionCancel"};
    for (size_t i = 0; i < FButtons.size(); ++i) {
        FButtons[i] = new TGlyphButton(QString(), this);
        FButtons[i]->setObjectName(QString::fromLatin1(names[i]));
        FButtons[i]->setAutoDefault(false);
        // A button is at least ButtonHeight tall, and taller when its font needs it. A 16-pixel
        // line gives 16 + 3 × 4 = 28, the same as ButtonHeight, while a 20-pixel line gives 32.
        FButtons[i]->setMinimumHeight(
            std::max(ButtonHeight, FButtons[i]->fontMetrics().height() + 3 * Gap));
        list->addWidget(FButtons[i]);
    }
    connect(FButtons[0], &QAbstractButton::clicked, this, &TSelectionActionPanel::SaveClicked);
    connect(FButtons[1], &QAbstractButton::clicked, this, &TSelectionActionPanel::ShareClicked);
    connect(FButtons[2], &QAbstractButton::clicked, this, &TSelectionActionPanel::CopyClicked);
    connect(FButtons[3], &QAbstractButton::clicked, this, &TSelectionActionPanel::CancelClicked);
    // Texts are set last, once every button exists; UI_SetStrings can run again later to replace
    // them in place.
    UI_SetStrings();
}

void TSelectionActionPanel::UI_SetStrings()
{
    FButtons[0]->setText(Translate(QStringLiteral("Save"), QStringLiteral("Capturo.save")));
    FButtons[1]->setText(Translate(QStringLiteral("Share"), QStringLiteral("Capturo.share")));
    FButtons[2]->setText(Translate(
        QStringLiteral("Copy to clipboard"), QStringLiteral("Capturo.selection-copy-to-clipboard")));
    FButtons[3]->setText(Translate(QStringLiteral("Cancel"), QStringLiteral("Capturo.cancel")));
}

// Cancel's enabled state is not touched here.
void TSelectionActionPanel::SetOutputEnabled(bool save, bool share, bool copy)
{
    FButtons[0]->setEnabled(save);
    FButtons[1]->setEnabled(share);
    FButtons[2]->setEnabled(copy);
}
