// SPDX-License-Identifier: MIT
#include "foundation/TextCatalogue.h"

#include "foundation/LanguageFile.h"
#include "foundation/TextCataloguePairs.h"
#include "foundation/Translate.h"

#include <QHash>
#include <QReadLocker>
#include <QReadWriteLock>
#include <QWriteLocker>

namespace {

// The lock guards Texts, which maps the English wording to its translation.
struct TCatalogue
{
    QReadWriteLock Lock;
    QHash<QString, QString> Texts;
};

TCatalogue &Catalogue()
{
    static TCatalogue catalogue;
    return catalogue;
}


} // namespace

QString TranslateCatalogueEntry(const QString &english, const QString &key)
{
    return Translate(english, QStringLiteral("Capturo.") + key);
}

// The translator runs while no lock is held, so readers are not blocked while the new catalogue is
// built. If two pairs share the same English text, the later pair's translation wins.
void BuildTextCatalogue(const TTextTranslator &translator)
{
    QHash<QString, QString> texts;
    for (const TTextCataloguePair &pair : TextCataloguePairs()) {
        const QString english = QString::fromUtf8(pair.English);
        texts.insert(english, translator(english, QString::fromLatin1(pair.Key)));
    }
    TCatalogue &catalogue = Catalogue();
    {
        QWriteLocker locker(&catalogue.Lock);
        catalogue.Texts.swap(texts);
    }
    // The old catalogue is freed here, outside the lock.
}

// A text that is empty after trimming is returned as it is. Otherwise the trimmed text is the
// lookup key, and the translation is copied out under the read lock before the surroundings are
// put back.
QString TranslateText(const QString &text)
{
    const auto [begin, end] = ControlTrimmedRange(text);
    if (begin == end)
        return text;

    const QString trimmed = text.mid(begin, end - begin);
    QString translation;
    {
        TCatalogue &catalogue = Catalogue();
        QReadLocker locker(&catalogue.Lock);
        const auto found = catalogue.Texts.constFind(trimmed);
        if (found == catalogue.Texts.constEnd())
            return text;
        translation = *found;
    }
    return text.left(begin) + translation + text.mid(end);
}
