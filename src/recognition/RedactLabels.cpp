// SPDX-License-Identifier: MIT
#include "recognition/RedactLabels.h"

#include "recognition/RedactPattern.h"

#include <QRegularExpression>

const QStringList &RedactLabels()
{
    // Regex alternatives are tried in this order, but backtracking still reaches a longer label
    // such as "pass phrase" when a shorter one like "pass" fails to be followed by a separator.
    static const QStringList labels = {QStringLiteral("password"), QStringLiteral("passwd"),
        QStringLiteral("pwd"), QStringLiteral("pass"), QStringLiteral("pswd"),
        QStringLiteral("pass phrase"), QStringLiteral("pin"), QStringLiteral("pin code"),
        QStringLiteral("api key"), QStringLiteral("api secret"), QStringLiteral("client secret"),
        QStringLiteral("secret key"), QStringLiteral("private key"), QStringLiteral("access token"),
        QStringLiteral("refresh token"), QStringLiteral("auth token"),
        QStringLiteral("authentication token"), QStringLiteral("token"), QStringLiteral("secret"),
        QStringLiteral("user name"), QStringLiteral("usr"), QStringLiteral("user"),
        QStringLiteral("credential"), QStringLiteral("credentials"), QStringLiteral("authentication"),
        QStringLiteral("authentification"), QStringLiteral("db password"),
        QStringLiteral("database password"), QStringLiteral("smtp password"),
        QStringLiteral("smpt password"), QStringLiteral("oauth access token"),
        QStringLiteral("oauth refresh token"), QStringLiteral("oauth token"),
        QStringLiteral("session token"), QStringLiteral("authentification token")};
    return labels;
}

QString BuildLabelAlternation()
{
    QStringList alternatives;
    for (const QString &label : RedactLabels()) {
        QStringList words;
        // Each word is escaped, and the gaps between words may be any run of spaces, tabs,
        // underscores or hyphens, or none: "api key" also matches "apikey", "api_key" and
        // "api-key".
        for (const QString &word : label.split(u' ', Qt::SkipEmptyParts))
            words.append(QRegularExpression::escape(word));
        alternatives.append(words.join(QStringLiteral("[ \\t_-]*")));
    }
    return alternatives.join(u'|');
}

QString BuildLabelPattern()
{
    // The label may not sit inside a longer word (letters, digits, marks, connector punctuation or
    // a hyphen on either side), so "pin" in "spinner" is not a label; then come an optional quote,
    // a colon, equals sign or " is ", and optionally one line break, so a value on the next line
    // follows the match.
    return QStringLiteral("(?<![\\p{L}\\p{N}\\p{M}\\p{Pc}\\-])(") + BuildLabelAlternation()
        + QStringLiteral(")(?![\\p{L}\\p{N}\\p{M}\\p{Pc}\\-])[\"']?[ \\t]*")
        + QStringLiteral("(?:[:=][ \\t]*|[ \\t]+is[ \\t]+)(?:\\r?\\n[ \\t]*)?");
}

QString BuildStopPattern()
{
    // After spaces, tabs, commas or semicolons and an optional quote: either another label
    // followed by a colon, equals sign or " is ", or any name of a letter or underscore and up to
    // 63 more characters followed by a colon or equals sign.
    return QStringLiteral("[ \\t,;]+[\"']?(?:(?:") + BuildLabelAlternation()
        + QStringLiteral(")[\"']?(?:[ \\t]*[:=]|[ \\t]+is[ \\t]+)|")
        + QStringLiteral("[\\p{L}_][\\p{L}\\p{N}_-]{0,63}[\"']?[ \\t]*[:=])");
}

bool IsPasswordLabel(const QString &label)
{
    // Compiled once, anchored and case-insensitive: only password labels, optionally after db,
    // database, smtp or smpt, count.
    static const TRedactPattern pattern(
        QStringLiteral("^(?:(?:db|database|smtp|smpt)[ \\t_-]*)?(?:password|passwd|pwd|pass|pswd|pass[ \\t_-]*phrase)$"),
        TRedactPattern::CaseInsensitive);
    TPatternMatch match;
    // The match must start at 0 and reach the label's end, so only the whole label qualifies.
    return pattern.MatchAt(label, 0, match) && match.End() == label.size();
}
