// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

class QPlainTextEdit;
class TOV9AuxiliaryWindow;

// Shows the licence of the icon set the program draws its symbols with.
class TLucideLicenseForm : public QDialog
{
    Q_OBJECT

public:
    explicit TLucideLicenseForm(QWidget *owner);

    QString LicenseText() const;
    TOV9AuxiliaryWindow *Frame() const { return FFrame; }

private:
    void UI_SetStrings();
    void UI_ApplyColorScheme();

    QPlainTextEdit *memLicense;
    TOV9AuxiliaryWindow *FFrame;
};
