// SPDX-License-Identifier: MIT
#include "app/FrameCommand.h"

#include "app/CommandLine.h"
#include "app/InstallFolders.h"
#include "app/SettingsStore.h"
#include "editor/EditorCaptions.h"
#include "editor/EditorDocument.h"
#include "editor/EditorView.h"
#include "editor/PictureOptionsEditing.h"
#include "foundation/CapturoError.h"
#include "foundation/PictureHeap.h"
#include "foundation/ProductBranding.h"
#include "output/ImageFiles.h"
#include "output/ResultFileSave.h"

#include <QGuiApplication>
#include <QUrl>

#include <algorithm>
#include <cstdio>

namespace {

// Written as the help shows them; IsSwitchWritten matches an argument against them in any letter
// case, so "--FRAME" and "-O" count too.
constexpr const char *FrameSwitch = "--frame";
constexpr const char *OutputSwitch = "-o";
constexpr const char *NoWatermarkSwitch = "--no-watermark";

// One numeric override: the switch that names it, the TFrameRequest member it fills (a pointer to
// member, so a single loop can fill any of them), and the inclusive range its value must fall in.
struct TIntegerOption
{
    const char *Name;
    std::optional<int> TFrameRequest::*Field;
    int Minimum;
    int Maximum;
};

// ParseFrameCommand searches this table by switch, so a new numeric option needs a field in
// TFrameRequest, a line here and a line in FrameCommandHelp; the upper bounds come from
// TScreenshotDefaults.
const TIntegerOption IntegerOptions[] = {
    {"--background", &TFrameRequest::BackgroundIndex, 0, TScreenshotDefaults::MaxBackgroundIndex},
    {"--background-width", &TFrameRequest::BackgroundWidth, 0,
        TScreenshotDefaults::MaxBackgroundWidth},
    {"--border-width", &TFrameRequest::BorderWidth, 0, TScreenshotDefaults::MaxPadding},
    {"--corner-radius", &TFrameRequest::CornerRadius, 0, TScreenshotDefaults::MaxCornerRadius},
    {"--shadow", &TFrameRequest::ShadowSize, 0, TScreenshotDefaults::MaxShadowSize},
};

// Prefixes the program name and writes one line to standard error in the local 8-bit encoding.
void PrintError(const QString &text)
{
    std::fputs((QStringLiteral("capturo: ") + text + u'\n').toLocal8Bit().constData(), stderr);
}

// The user's settings: the screenshot defaults as the editor would apply them to a new
// screenshot, and the watermark choice.
TWindowsSettings UserSettings()
{
    // The settings folder depends on the install kind, so the command reads the same settings as
    // the program installed that way.
    const TInstallKind kind = GetInstallKind();
    const TSettingsStore store(GetSettingsFolder(kind, QStringLiteral("Capturo")), kind, false);
    return store.LoadSettings(QString());
}

} // namespace

bool IsFrameCommand(const QStringList &arguments)
{
    // Argument 0 is the program itself and is skipped; the min keeps begin() + 1 inside an empty
    // list.
    return std::any_of(arguments.begin() + std::min<qsizetype>(1, arguments.size()),
        arguments.end(), [](const QString &argument) {
            return TCommandLine::IsSwitchWritten(argument, FrameSwitch);
        });
}

std::optional<TFrameRequest> ParseFrameCommand(const QStringList &arguments, QString &error)
{
    TFrameRequest request;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        const bool hasValue = i + 1 < arguments.size();
        const bool isInput = TCommandLine::IsSwitchWritten(argument, FrameSwitch);
        if (isInput || TCommandLine::IsSwitchWritten(argument, OutputSwitch)) {
            if (!hasValue) {
                error = argument + QStringLiteral(" needs a file name");
                return std::nullopt;
            }
            (isInput ? request.Input : request.Output) = arguments.at(++i);
            continue;
        }
        if (TCommandLine::IsSwitchWritten(argument, NoWatermarkSwitch)) {
            request.NoWatermark = true;
            continue;
        }
        const auto option = std::find_if(std::begin(IntegerOptions), std::end(IntegerOptions),
            [&](const TIntegerOption &candidate) {
                return TCommandLine::IsSwitchWritten(argument, candidate.Name);
            });
        // A lone word that is not a switch ends up here too and is reported as an unknown option.
        if (option == std::end(IntegerOptions)) {
            error = QStringLiteral("unknown option ") + argument;
            return std::nullopt;
        }
        bool number = false;
        // With no argument left, number stays false, so a trailing "--shadow" gets the range
        // message. toInt also fails on text such as "12px" and on values outside int.
        const int value = hasValue ? arguments.at(i + 1).toInt(&number) : 0;
        // Example: "--corner-radius -3" parses as a number but is below Minimum 0, so the whole
        // command is rejected.
        if (!number || value < option->Minimum || value > option->Maximum) {
            error = argument + QStringLiteral(" needs a whole number from %1 to %2")
                                   .arg(option->Minimum)
                                   .arg(option->Maximum);
            return std::nullopt;
        }
        // Stores the value through the member pointer; ++i then skips the value so it is not read
        // as a switch.
        request.*(option->Field) = value;
        ++i;
    }
    // Checked only after the loop, so both files may come anywhere on the line; a missing one
    // prints the usage line.
    if (request.Input.isEmpty() || request.Output.isEmpty()) {
        error = QStringLiteral("usage: capturo --frame INPUT -o OUTPUT [options]");
        return std::nullopt;
    }
    return request;
}

QString FrameCommandHelp()
{
    return QStringLiteral(
        "  --frame INPUT -o OUTPUT   Frames the picture INPUT as the editor frames a new\n"
        "                            screenshot (your default background, border, corners and\n"
        "                            shadow) and writes OUTPUT (.png, .jpg, .bmp, .tif, .webp).\n"
        "                            No display needed. Exit status 0 done, 1 file error,\n"
        "                            2 usage error (an output extension of no format\n"
        "                            included). For this run only:\n"
        "      --background N        background 0..20\n"
        "      --background-width N  width of the background band, 0..150 pixels\n"
        "      --border-width N      border width, 0..100 pixels\n"
        "      --corner-radius N     corner radius, 0..100 pixels\n"
        "      --shadow N            shadow offset, 0..50 pixels\n"
        "      --no-watermark        no watermark, whatever the settings say\n");
}

int RunFrameCommand(int argc, char **argv, const QStringList &arguments)
{
    QString error;
    const std::optional<TFrameRequest> request = ParseFrameCommand(arguments, error);
    if (!request) {
        PrintError(error);
        return feUsage;
    }
    // Known before the picture is decoded, which may take seconds.
    if (!HasResultFileExtension(request->Output)) {
        PrintError(QStringLiteral("cannot write %1: the extension names no format Capturo writes "
                                  "(.png, .jpg, .jpeg, .bmp, .tif, .tiff, .webp)")
                       .arg(request->Output));
        return feUsage;
    }
    // Drawn without any screen: over ssh, in a script, in CI.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Created only after the command line is checked, and after QT_QPA_PLATFORM is set, so that it
    // picks the offscreen platform.
    QGuiApplication application(argc, argv);
    // A job that ends after this one picture: its copies come from a heap made for them.
    ReservePictureHeap(DeclaredImageFileSize(request->Input));

    QImage picture;
    try {
        picture = LoadImageFile(request->Input);
    } catch (const ECapturoError &failure) {
        PrintError(QStringLiteral("cannot read the picture %1: %2")
                       .arg(request->Input, failure.Message()));
        return feFileError;
    } catch (const std::exception &) {
        // Any other standard exception while loading is reported as lack of memory.
        PrintError(
            QStringLiteral("cannot read the picture %1: not enough memory").arg(request->Input));
        return feFileError;
    }

    // The saved defaults come first and the command-line overrides are applied on top of them, one
    // field at a time.
    const TWindowsSettings settings = UserSettings();
    TScreenshotDefaults defaults = settings.ScreenshotDefaults;
    if (request->BackgroundIndex)
        defaults.BackgroundIndex = *request->BackgroundIndex;
    if (request->BackgroundWidth)
        defaults.BackgroundWidth = *request->BackgroundWidth;
    if (request->BorderWidth)
        defaults.Padding = *request->BorderWidth;
    if (request->CornerRadius)
        defaults.CornerRadius = *request->CornerRadius;
    if (request->ShadowSize)
        defaults.ShadowSize = *request->ShadowSize;
    // Choosing any part of the frame asks for one, whatever the default says.
    if (request->BackgroundIndex || request->BackgroundWidth || request->BorderWidth
        || request->CornerRadius || request->ShadowSize)
        defaults.ApplyBackground = true;
    // Runs after every override, so it sees the final combination of values.
    defaults.Normalize();

    // The editor's own document and view: the same crop, colours, layout and composition.
    TEditorDocument document;
    TEditorCaptions captions;
    TEditorView view;
    // The layout's solid colours: white first, then the first three swatch colours the document
    // took from the picture.
    std::array<QColor, 4> solid;
    try {
        const TEditorImageColors colors
            = document.SetImage(picture, QColor(Qt::white), true, TEditorCleanState());
        solid = {QColor(Qt::white), colors.SwatchColors[0], colors.SwatchColors[1],
            colors.SwatchColors[2]};
        // The document keeps its own copy; an 8K picture is 100 MB more while framing.
        picture = QImage();
    } catch (const std::exception &) {
        PrintError(QStringLiteral("cannot frame the picture ") + request->Input);
        return feFileError;
    }
    document.SetAutoCrop(defaults.AutoCrop);
    TPictureOptions options = DefaultPictureOptions(defaults);
    // The editor reads its options back from its controls once, which limits the corner radius
    // by the picture; the same here.
    const TPictureOptionTexts texts {QString::number(options.Margin),
        QString::number(options.Padding), QString::number(options.CornerRadius),
        QString::number(options.ShadowSize), QString()};
    ReadPictureOptions(texts, document.DisplayedBitmap().size(), options);
    const QString watermark = QUrl(ProductWebAddress()).host();
    QImage framed;
    try {
        // The switch or the saved setting can each turn the watermark off; neither can force it
        // on.
        const bool noWatermark = request->NoWatermark || settings.NoWatermark;
        view.RebuildLayout(
            {&document, &captions, options, noWatermark, QSize(), QSize(1, 1), watermark, solid});
        framed = view.BuildOutputImage(document);
    } catch (const std::exception &) {
        PrintError(QStringLiteral("not enough memory to frame ") + request->Input);
        return feFileError;
    }
    // Only the framed picture is written: the screenshot and the composed result go before the
    // encoder needs its memory.
    view.Reset();
    document.ResetDocument();
    TLastSavedFile saved;
    // Any save that does not report Saved ends with exit status 1, after the message.
    if (!SaveResultToFile(framed, request->Output, true, saved).Saved) {
        PrintError(QStringLiteral("cannot write ") + request->Output);
        return feFileError;
    }
    return feSuccess;
}
