// SPDX-License-Identifier: MIT
#include "app/RedactCommand.h"

#include "app/CommandLine.h"
#include "foundation/CapturoError.h"
#include "foundation/PictureHeap.h"
#include "output/ImageFiles.h"
#include "output/ResultFileSave.h"
#include "recognition/RedactFill.h"
#include "recognition/RedactTask.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

// The only switches the command accepts; ParseRedactCommand rejects any other argument after the
// program name as an unknown option.
constexpr const char *RedactSwitch = "--redact";
constexpr const char *OutputSwitch = "-o";
constexpr const char *JsonSwitch = "--json";

// Each message gets the "capturo: " prefix and a line end, and is converted to the local 8-bit
// encoding before it goes to standard error.
void PrintError(const QString &text)
{
    std::fputs((QStringLiteral("capturo: ") + text + u'\n').toLocal8Bit().constData(), stderr);
}

// Each rectangle becomes a four-number array in x, y, width, height order; one region at (10, 20)
// sized 30 by 5 with text found gives {"regions":[[10,20,30,5]],"text_found":true} on one compact
// line.
QByteArray RegionsJson(const QList<QRect> &regions, bool textFound)
{
    QJsonArray list;
    for (const QRect &rect : regions)
        list.append(QJsonArray {rect.x(), rect.y(), rect.width(), rect.height()});
    return QJsonDocument(QJsonObject {{QStringLiteral("regions"), list}, {QStringLiteral("text_found"), textFound}})
        .toJson(QJsonDocument::Compact);
}

} // namespace

bool IsRedactCommand(const QStringList &arguments)
{
    // Argument 0 is the program name and is skipped; the min keeps begin() + 1 from passing the
    // end of an empty list, which then yields false.
    return std::any_of(arguments.begin() + std::min<qsizetype>(1, arguments.size()),
        arguments.end(), [](const QString &argument) {
            return TCommandLine::IsSwitchWritten(argument, RedactSwitch);
        });
}

std::optional<TRedactRequest> ParseRedactCommand(const QStringList &arguments, QString &error)
{
    TRedactRequest request;
    // A switch that takes a file consumes the next argument through ++i, so "--redact a.png -o
    // b.png --json" sets Input a.png, Output b.png and Json; a repeated switch keeps its last
    // value, and the value is taken as written even when it looks like a switch.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        const bool isInput = TCommandLine::IsSwitchWritten(argument, RedactSwitch);
        if (TCommandLine::IsSwitchWritten(argument, JsonSwitch)) {
            request.Json = true;
        } else if (isInput || TCommandLine::IsSwitchWritten(argument, OutputSwitch)) {
            // A file switch written last has no value to take.
            if (i + 1 >= arguments.size()) {
                error = argument + QStringLiteral(" needs a file name");
                return std::nullopt;
            }
            (isInput ? request.Input : request.Output) = arguments.at(++i);
        } else {
            error = QStringLiteral("unknown option ") + argument;
            return std::nullopt;
        }
    }
    // Both files are required; "--json" alone, or a missing "-o", ends here with the usage line.
    if (request.Input.isEmpty() || request.Output.isEmpty()) {
        error = QStringLiteral("usage: capturo --redact INPUT -o OUTPUT [--json]");
        return std::nullopt;
    }
    return request;
}

QString RedactCommandHelp()
{
    // The exit statuses listed here are the TRedactExit values that RunRedactCommand returns.
    return QStringLiteral(
        "  --redact INPUT -o OUTPUT  Reads the text of the picture INPUT and covers e-mail\n"
        "                            addresses, card numbers, phone numbers, keys and the\n"
        "                            values after labels such as \"password:\" with the\n"
        "                            average colour beneath them; writes OUTPUT (.png, .jpg,\n"
        "                            .bmp, .tif, .webp). No display needed. Exit status 0 done\n"
        "                            (whether or not anything was found), 1 file error,\n"
        "                            2 usage error (an output extension of no format\n"
        "                            included), 3 the scan failed.\n"
        "      --json                also print {\"regions\": [[x, y, width, height], ...],\n"
        "                            \"text_found\": true|false} on standard output\n");
}

int RunRedactCommand(int argc, char **argv, const QStringList &arguments)
{
    QString error;
    const std::optional<TRedactRequest> request = ParseRedactCommand(arguments, error);
    if (!request) {
        PrintError(error);
        return reUsage;
    }
    // Known before the picture is decoded and scanned, which may take a minute.
    if (!HasResultFileExtension(request->Output)) {
        PrintError(QStringLiteral("cannot write %1: the extension names no format Capturo writes "
                                  "(.png, .jpg, .jpeg, .bmp, .tif, .tiff, .webp)")
                       .arg(request->Output));
        return reUsage;
    }
    // The application object is built only after the arguments pass both checks, and it lives
    // until the function returns, around all the loading, scanning and saving below.
    const QCoreApplication application(argc, argv);
    // A job that ends after this one picture: its copies come from a heap made for them.
    ReservePictureHeap(DeclaredImageFileSize(request->Input));

    QImage picture;
    try {
        // An ECapturoError is reported with its own message; any other standard exception from
        // loading is reported as a shortage of memory.
        picture = LoadImageFile(request->Input);
    } catch (const ECapturoError &failure) {
        PrintError(QStringLiteral("cannot read the picture %1: %2")
                       .arg(request->Input, failure.Message()));
        return reFileError;
    } catch (const std::exception &) {
        PrintError(
            QStringLiteral("cannot read the picture %1: not enough memory").arg(request->Input));
        return reFileError;
    }

    std::shared_ptr<IRedactTask> task;
    try {
        // A failure to start the scan is a scan failure (3), not a file error.
        task = StartOcr(picture, false);
    } catch (const std::exception &failure) {
        PrintError(QString::fromStdString(failure.what()));
        return reScanFailed;
    }
    // The task is polled every 10 ms with no limit here; the task itself must finish and report
    // any failure through ErrorText.
    while (!task->IsDone())
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Only an error text counts as failure; a scan that finds no regions continues and still ends
    // with reSuccess.
    if (!task->ErrorText().isEmpty()) {
        PrintError(task->ErrorText());
        return reScanFailed;
    }

    QList<QRect> regions;
    for (const TOcrRect &rect : task->Regions())
        regions.append(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()));
    // The source picture stays unchanged and is passed along with an ARGB32 copy, which receives
    // the fills and is then saved.
    QImage redacted = picture.convertToFormat(QImage::Format_ARGB32);
    FillRegionsWithAverage(picture, regions, redacted);
    TLastSavedFile saved;
    if (!SaveResultToFile(redacted, request->Output, true, saved).Saved) {
        PrintError(QStringLiteral("cannot write ") + request->Output);
        return reFileError;
    }
    // The JSON is printed only after the output was written, so a caller never reads regions for a
    // file that failed to save.
    if (request->Json) {
        std::fputs(RegionsJson(regions, task->HasText()).constData(), stdout);
        std::fputs("\n", stdout);
    }
    return reSuccess;
}
