// SPDX-License-Identifier: MIT
#include "ProductBranding.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

// Set once during start-up and read from any thread afterwards (worker texts are translated too).
QMutex DisplayNameLock;
// Holds ProductName until SetProductDisplayName replaces it.
QString DisplayName = QString::fromLatin1(ProductName);

// These are the characters that make a match part of a longer token: letters, digits, the
// underscore, and both path separators.
bool IsTokenCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'/' || c == u'\\';
}

} // namespace

QString ProductDisplayName()
{
    QMutexLocker locker(&DisplayNameLock);
    return DisplayName;
}

void SetProductDisplayName(const QString &displayName)
{
    QMutexLocker locker(&DisplayNameLock);
    DisplayName = displayName;
}

// The comparison with the display name is case-sensitive, but the search is not, so "capturo" and
// "CAPTURO" are replaced as well. A name followed by "." and a letter is kept, as in
// "Capturo.dat". A sentence-ending "Capturo." is replaced, because nothing follows the dot.
// Resuming after the inserted name keeps a display name that itself contains the product from
// being matched again and looping forever.
QString ApplyProductBranding(const QString &text, const QString &displayName)
{
    const QString product = QString::fromLatin1(ProductName);
    if (displayName == product)
        return text;

    QString result = text;
    qsizetype from = 0;
    while (true) {
        const qsizetype at = result.indexOf(product, from, Qt::CaseInsensitive);
        if (at < 0)
            break;
        const qsizetype end = at + product.size();
        const bool tokenBefore = at > 0 && IsTokenCharacter(result.at(at - 1));
        const bool tokenAfter = end < result.size() && IsTokenCharacter(result.at(end));
        const bool fileOrAddress = end + 1 < result.size() && result.at(end) == u'.'
            && result.at(end + 1).isLetterOrNumber();
        if (tokenBefore || tokenAfter || fileOrAddress) {
            from = end;
            continue;
        }
        result.replace(at, product.size(), displayName);
        from = at + displayName.size();
    }
    return result;
}

QString ApplyProductBranding(const QString &text)
{
    return ApplyProductBranding(text, ProductDisplayName());
}

QString ProductWebAddress()
{
    return QStringLiteral(CAPTURO_WEB_ADDRESS);
}

QString ProductServiceAddress()
{
    // A value from the environment without a trailing slash gets one, so the services' relative
    // paths can be appended to either source.
    QString address = qEnvironmentVariable("CAPTURO_SERVICE_ADDRESS").trimmed();
    if (address.isEmpty())
        address = ProductWebAddress();
    if (!address.isEmpty() && !address.endsWith(u'/'))
        address += u'/';
    return address;
}

QString ProductDesktopId()
{
    return QStringLiteral(CAPTURO_APP_ID);
}
