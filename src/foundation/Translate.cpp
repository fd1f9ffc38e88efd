// SPDX-License-Identifier: MIT
#include "Translate.h"

#include "ProductBranding.h"
#include "TranslationEngine.h"

#include <QRegularExpression>

QString Translate(const QString &english, const QString &key, const QStringList &arguments)
{
    QString result = english;
    const qsizetype dot = key.indexOf(u'.');
    if (dot >= 0) {
        const QString translation = LookupTranslation(key.mid(dot + 1));
        if (!translation.isEmpty())
            result = translation;
    }
    result = ApplyProductBranding(result);
    for (qsizetype i = 0; i < arguments.size(); ++i)
        result.replace(QStringLiteral("{%1}").arg(i + 1), arguments.at(i));
    static const QRegularExpression lineBreak(
        QStringLiteral("<br>"), QRegularExpression::CaseInsensitiveOption);
    result.replace(lineBreak, QStringLiteral("\r\n"));
    if (!result.isEmpty() && result == result.toLower())
        result[0] = result.at(0).toUpper();
    return result;
}
