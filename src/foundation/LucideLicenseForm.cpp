// SPDX-License-Identifier: MIT
#include "LucideLicenseForm.h"

#include "AuxiliaryWindow.h"
#include "ColorScheme.h"
#include "GlyphButton.h"
#include "MonospaceFont.h"
#include "TextCatalogue.h"
#include "Translate.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

// The editor is created with the dialog as its parent, so the dialog deletes it.
TLucideLicenseForm::TLucideLicenseForm(QWidget *owner)
    : QDialog(owner)
    , memLicense(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("LucideLicenseForm"));
    memLicense->setObjectName(QStringLiteral("memLicense"));
    memLicense->setReadOnly(true);
    // The monospace family is used at the dialog's own point size.
    memLicense->setFont(QFont(MonospaceFontName(), font().pointSize()));
    // A Qt resource path; if it cannot be opened, the editor stays empty and LicenseText returns
    // an empty string.
    QFile file(QStringLiteral(":/icons/LICENSE"));
    if (file.open(QIODevice::ReadOnly))
        memLicense->setPlainText(QString::fromUtf8(file.readAll()));

    auto *closeButton = new TGlyphButton(TranslateText(QStringLiteral("&Close")), this);
    closeButton->setObjectName(QStringLiteral("btnClose"));
    closeButton->setDefault(true);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    // The stretch factor 1 gives the editor all extra height, keeping the button row at its
    // natural height.
    layout->addWidget(memLicense, 1);
    layout->addLayout(buttons);
    resize(560, 420);

    FFrame = new TOV9AuxiliaryWindow(this);
    // Strings and colours are applied once now; afterwards colours follow every SchemeChanged
    // signal.
    UI_SetStrings();
    UI_ApplyColorScheme();
    connect(&TColorSchemeNotifier::Instance(), &TColorSchemeNotifier::SchemeChanged, this,
        &TLucideLicenseForm::UI_ApplyColorScheme);

    // Placed like a dialog: centred over its owner.
    if (owner && owner->isVisible())
        move(owner->frameGeometry().center() - rect().center());
}

QString TLucideLicenseForm::LicenseText() const
{
    return memLicense->toPlainText();
}

void TLucideLicenseForm::UI_SetStrings()
{
    setWindowTitle(
        Translate(QStringLiteral("Lucide License"), QStringLiteral("Capturo.lucide-license")));
}

void TLucideLicenseForm::UI_ApplyColorScheme()
{
    ApplyThemeToControl(this, CurrentPalette().Background);
}
