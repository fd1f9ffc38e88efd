// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

// Looks up the text of Key ("Capturo." + a lower-case name) in the applied language, falling
// back to English; then applies the product branding, fills "{1}", "{2}", ... from Arguments,
// turns "<br>" into a line break and gives an all-lower-case text a capital first letter.
QString Translate(const QString &english, const QString &key, const QStringList &arguments = {});
