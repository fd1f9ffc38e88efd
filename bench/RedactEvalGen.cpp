// SPDX-License-Identifier: MIT
// Draws the evaluation set for automatic redaction: synthetic desktop screenshots (settings,
// chat, terminal, checkout, mail, code editor, licence windows in light and dark themes) and,
// beside each NAME.png, NAME.json with the ink box of every sensitive value and ordinary word.
//
//   redact_eval_gen OUTDIR [--count N] [--seed S] [--size WxH]
//
// The same arguments give byte-identical files on a machine with the same fonts.
#include "redacteval/EvalSet.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMap>

#include <cstdio>

namespace {

// Without flags the set is 42 pictures at 1920 x 1080, drawn from seed 1.
struct TOptions
{
    QString Folder;
    int Count = 42;
    std::uint32_t Seed = 1;
    QSize Size {1920, 1080};
};

int Usage()
{
    std::fprintf(stderr, "usage: redact_eval_gen OUTDIR [--count N] [--seed S] [--size WxH]\n");
    return 2;
}

bool Parse(const QStringList &arguments, TOptions &options)
{
    // Index 0 is the program name. A flag takes the next argument only when one exists. A trailing
    // "--count" therefore falls to the last branch and fails, as does any unknown flag or a second
    // folder.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        bool ok = true;
        if (argument == QLatin1String("--count") && hasValue) {
            options.Count = arguments[++i].toInt(&ok);
            ok = ok && options.Count > 0;
        } else if (argument == QLatin1String("--seed") && hasValue) {
            options.Seed = arguments[++i].toUInt(&ok);
        } else if (argument == QLatin1String("--size") && hasValue) {
            // "1600x900" passes. "1600" leaves okWidth false and fails. "1000x800" parses but
            // fails the 1280 x 720 minimum.
            const QStringList parts = arguments[++i].split(QLatin1Char('x'));
            bool okWidth = false, okHeight = false;
            if (parts.size() == 2)
                options.Size = QSize(parts[0].toInt(&okWidth), parts[1].toInt(&okHeight));
            // Below this the window layouts no longer fit.
            ok = okWidth && okHeight && options.Size.width() >= 1280
                && options.Size.height() >= 720;
        } else if (!argument.startsWith(QLatin1Char('-')) && options.Folder.isEmpty()) {
            options.Folder = argument;
        } else {
            ok = false;
        }
        if (!ok)
            return false;
    }
    return !options.Folder.isEmpty();
}

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Succeeds only when the file opens and every byte is written. Truncate replaces an older file
    // of the same name.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform is forced only when the caller has not chosen one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TOptions options;
    if (!Parse(app.arguments(), options))
        return Usage();
    const QDir folder(options.Folder);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(options.Folder)) {
        std::fprintf(stderr, "redact_eval_gen: cannot create %s\n", qPrintable(options.Folder));
        return 1;
    }
    // Missing fonts only warn. Substituted fonts change the drawn pictures, so their bytes differ
    // from a machine that has the fonts.
    const QStringList missing = MissingFontFamilies();
    if (!missing.isEmpty()) {
        std::fprintf(stderr,
            "redact_eval_gen: fonts not installed, substituted: %s (scripts/bootstrap installs "
            "them)\n",
            qPrintable(missing.join(QStringLiteral(", "))));
    }

    QMap<QString, int> kinds;
    int ordinary = 0, problems = 0;
    for (int index = 0; index < options.Count; ++index) {
        const TGeneratedPicture picture = RenderPicture(options.Seed, index, options.Size);
        for (const QString &problem :
            TruthProblems(picture.Truth, picture.Image) + picture.LayoutProblems) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(picture.Name), qPrintable(problem));
            ++problems;
        }
        const QString base = folder.filePath(picture.Name);
        if (!picture.Image.save(base + QStringLiteral(".png"), "PNG")
            || !WriteFile(base + QStringLiteral(".json"), TruthToJson(picture.Truth))) {
            std::fprintf(stderr, "redact_eval_gen: cannot write %s\n", qPrintable(base));
            // A write failure stops at once and leaves the pictures already written in place.
            return 1;
        }
        for (const TTruthValue &value : picture.Truth.Sensitive)
            ++kinds[value.Kind];
        ordinary += int(picture.Truth.Ordinary.size());
    }
    std::printf("%d pictures of %dx%d in %s\n", options.Count, options.Size.width(),
        options.Size.height(), qPrintable(folder.absolutePath()));
    // Kinds are printed in SensitiveKinds order, and QMap::value gives 0 for a kind that never
    // appeared.
    for (const QString &kind : SensitiveKinds())
        std::printf("  %-12s %5d\n", qPrintable(kind), kinds.value(kind));
    std::printf("  %-12s %5d\n", "ordinary", ordinary);
    if (problems > 0) {
        std::fprintf(stderr, "redact_eval_gen: %d problems in the truth (above)\n", problems);
        return 1;
    }
    return 0;
}
