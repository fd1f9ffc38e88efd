// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

// The folder of the recognizer's language models: $TESSDATA_PREFIX when set, else the one the
// distribution installs them in.
QString OcrModelFolder();

// The languages whose models lie in Folder ("eng", "deu", "chi_sim", ...), sorted; the
// orientation model "osd" is not a language.
QStringList InstalledOcrLanguages(const QString &folder);

// The recognizer's language for a user who reads UiLanguages (BCP 47 names, most preferred first,
// as the locale lists them): every installed model of those languages, joined by "+" in the
// user's order; else English when installed; else the first installed language. Empty when
// nothing is installed.
QString ChooseOcrLanguages(const QStringList &installed, const QStringList &uiLanguages);
