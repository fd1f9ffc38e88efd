// SPDX-License-Identifier: MIT
#include "Translate.h"

#include "ProductBranding.h"
#include "TranslationEngine.h"

#include <QRegularExpression>

namespace {

// Replaces each "{i}" (i from 1 to the number of arguments, written without leading zeros) by
// argument i, in one pass over Text: an argument that holds a placeholder itself (a file path,
// a server's answer) is copied as it is, never filled in turn.
QString FillPlaceholders(const QString &text, const QStringList &arguments)
{
    if (arguments.isEmpty())
        return text;
    QString result;
    result.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype close = text.at(i) == u'{' ? text.indexOf(u'}', i + 1) : -1;
        if (close > i + 1) {
            const QStringView digits = QStringView(text).mid(i + 1, close - i - 1);
            bool ok = false;
            const int number = digits.toInt(&ok);
            if (ok && number >= 1 && number <= arguments.size()
                && digits == QString::number(number)) {
                result += arguments.at(number - 1);
                i = close + 1;
                continue;
            }
        }
        result += text.at(i);
        ++i;
    }
    return result;
}

} // namespace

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
    result = FillPlaceholders(result, arguments);
    static const QRegularExpression lineBreak(
        QStringLiteral("<br>"), QRegularExpression::CaseInsensitiveOption);
    result.replace(lineBreak, QStringLiteral("\r\n"));
    if (!result.isEmpty() && result == result.toLower())
        result[0] = result.at(0).toUpper();
    return result;
}
