// SPDX-License-Identifier: MIT
#include "recognition/OcrLanguages.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>

namespace {

// ISO 639-1 codes of the languages the program speaks (and a few more) with the names of their
// recognizer models; Chinese is told apart by script.
QStringList ModelsForLanguage(const QString &bcp47)
{
    // Keys are lower-case primary subtags; "no", "nb" and "nn" share one model, and "fil" lists
    // two, each added when installed.
    static const QHash<QString, QStringList> models = {
        {"en", {"eng"}}, {"de", {"deu"}}, {"fr", {"fra"}}, {"es", {"spa"}}, {"it", {"ita"}},
        {"pt", {"por"}}, {"nl", {"nld"}}, {"pl", {"pol"}}, {"cs", {"ces"}}, {"sk", {"slk"}},
        {"da", {"dan"}}, {"sv", {"swe"}}, {"no", {"nor"}}, {"nb", {"nor"}}, {"nn", {"nor"}},
        {"fi", {"fin"}}, {"el", {"ell"}}, {"hi", {"hin"}}, {"hu", {"hun"}}, {"id", {"ind"}},
        {"ms", {"msa"}}, {"ja", {"jpn"}}, {"ko", {"kor"}}, {"ro", {"ron"}}, {"th", {"tha"}},
        {"tr", {"tur"}}, {"uk", {"ukr"}}, {"vi", {"vie"}}, {"tl", {"tgl"}}, {"fil", {"fil", "tgl"}},
        {"ru", {"rus"}}, {"bg", {"bul"}}, {"hr", {"hrv"}}, {"sl", {"slv"}}, {"sr", {"srp"}},
        {"lt", {"lit"}}, {"lv", {"lav"}}, {"et", {"est"}}, {"ca", {"cat"}}, {"ar", {"ara"}},
        {"he", {"heb"}},
    };
    // Both "-" and "_" separate subtags, so "pt_BR" and "pt-BR" both give "pt"; an empty name
    // gives no models.
    const QStringList parts = bcp47.split(QRegularExpression(QStringLiteral("[-_]")), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return {};
    const QString language = parts.first().toLower();
    if (language == u"zh") {
        // Any later subtag containing "hant", "tw", "hk" or "mo" selects traditional script:
        // "zh-Hant" and "zh_TW" do, while "zh", "zh-CN" and "zh-Hans" get simplified.
        const QString rest = parts.mid(1).join(u'-').toLower();
        const bool traditional = rest.contains(u"hant") || rest.contains(u"tw") || rest.contains(u"hk")
            || rest.contains(u"mo");
        return {traditional ? QStringLiteral("chi_tra") : QStringLiteral("chi_sim")};
    }
    // A language missing from the table gives an empty list, so it adds nothing.
    return models.value(language);
}

} // namespace

QString OcrModelFolder()
{
    // The variable wins whenever it is set, even when its folder does not exist.
    const QString prefix = qEnvironmentVariable("TESSDATA_PREFIX");
    if (!prefix.isEmpty())
        return prefix;
    // Tried in this order; the first folder that exists is returned.
    for (const char *folder : {"/usr/share/tesseract-ocr/5/tessdata", "/usr/share/tesseract-ocr/4.00/tessdata",
             "/usr/share/tessdata"}) {
        if (QDir(QString::fromLatin1(folder)).exists())
            return QString::fromLatin1(folder);
    }
    // When none exists, the first candidate is returned anyway; listing it then finds no
    // languages.
    return QStringLiteral("/usr/share/tesseract-ocr/5/tessdata");
}

QStringList InstalledOcrLanguages(const QString &folder)
{
    QStringList languages;
    // Only readable regular files, sorted by name, which gives the sorted result.
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.traineddata")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QString &file : files) {
        // "deu.traineddata" gives "deu"; a file named only ".traineddata" gives an empty name,
        // skipped below.
        const QString language = file.chopped(int(qstrlen(".traineddata")));
        if (language != u"osd" && !language.isEmpty())
            languages.append(language);
    }
    return languages;
}

QString ChooseOcrLanguages(const QStringList &installed, const QStringList &uiLanguages)
{
    QStringList chosen;
    // The user's order decides the models' order, and a shared model is added once: "nb" then "nn"
    // give "nor" once.
    for (const QString &language : uiLanguages) {
        for (const QString &model : ModelsForLanguage(language)) {
            if (installed.contains(model) && !chosen.contains(model))
                chosen.append(model);
        }
    }
    if (!chosen.isEmpty())
        return chosen.join(u'+');
    if (installed.contains(QStringLiteral("eng")))
        return QStringLiteral("eng");
    // value(0) gives an empty string when nothing is installed.
    return installed.value(0);
}
