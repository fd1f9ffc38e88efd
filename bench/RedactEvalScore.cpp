// SPDX-License-Identifier: MIT
// Scores a redaction run over the evaluation set of redact_eval_gen:
//
//   redact_eval_score SETDIR RESULTSDIR
//
// RESULTSDIR holds NAME.json for each picture NAME.png of SETDIR, as
// `capturo --redact NAME.png -o OUT.png --json` prints it: {"regions": [[x, y, w, h], ...],
// "text_found": ...}. A sensitive value counts as covered when every ink pixel of it lies inside
// the regions; an ordinary word counts as covered (a false find) when more than half of its ink
// does. Prints one block per picture and a summary.
#include "redacteval/EvalScore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

std::optional<QByteArray> ReadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: redact_eval_score SETDIR RESULTSDIR\n");
        return 2;
    }
    const QDir set(arguments[1]), results(arguments[2]);
    const QStringList names = set.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    if (names.isEmpty()) {
        std::fprintf(stderr, "redact_eval_score: no pictures in %s\n", qPrintable(arguments[1]));
        return 2;
    }
    TEvalTally tally;
    for (const QString &file : names) {
        const QString name = file.chopped(5);
        QString error;
        const std::optional<QByteArray> truthBytes = ReadFile(set.filePath(file));
        const std::optional<TPictureTruth> truth
            = truthBytes ? TruthFromJson(*truthBytes, &error) : std::nullopt;
        const QImage picture(set.filePath(name + QStringLiteral(".png")));
        if (!truth || picture.isNull()) {
            std::printf("%s: skipped, the set's picture or truth is unreadable %s\n",
                qPrintable(name), qPrintable(error));
            continue;
        }
        std::optional<TRedactResult> result;
        if (const std::optional<QByteArray> bytes = ReadFile(results.filePath(file))) {
            result = RedactResultFromJson(*bytes, &error);
            if (!result)
                std::printf("%s: unreadable result (%s)\n", qPrintable(name), qPrintable(error));
        }
        const TPictureScore score = ScorePicture(name, *truth, picture, result);
        std::printf("%s", qPrintable(PictureReport(score)));
        tally.Add(score);
    }
    std::printf("\n%s", qPrintable(tally.Summary()));
    return 0;
}
