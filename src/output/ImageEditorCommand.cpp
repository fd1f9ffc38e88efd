// SPDX-License-Identifier: MIT
#include "ImageEditorCommand.h"

#include "foundation/CapturoError.h"
#include "foundation/SettingsRecords.h"
#include "foundation/Translate.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

const QString FilePlaceholder = QStringLiteral("{file}");
const QString PintaFlatpakId = QStringLiteral("com.github.PintaProject.Pinta");

[[noreturn]] void Fail(const QString &message)
{
    throw ECapturoError(message);
}

// One argument of the template: its literal pieces, with the file path between each two.
struct TTemplateArgument
{
    // Starts with one empty piece so Append always has a last piece to extend. Each {file} opens a
    // new piece, so n placeholders make n+1 pieces: --in={file}.bak splits into "--in=" and
    // ".bak", which are later joined around the path.
    QStringList Pieces {QString()};
    bool NamesFile() const { return Pieces.size() > 1; }
};

// Splits a template by the rules told in the header. Only the template's own characters are
// interpreted: expanded variables and, later, the file path are taken as they stand.
class TTemplateSplitter
{
public:
    // Holds a reference to Text, so the splitter must not outlive it. Split runs once per
    // splitter, since FPos and FArguments are never reset.
    explicit TTemplateSplitter(const QString &text)
        : FText(text)
    {
    }

    QList<TTemplateArgument> Split()
    {
        while (FPos < FText.size()) {
            // The placeholder is tried before any quote rule, so it is replaced inside single and
            // double quotes alike. Only an escape keeps it literal: a backslash before the brace
            // consumes it first, so this test never sees {file} there.
            if (FText.mid(FPos, FilePlaceholder.size())
                    .compare(FilePlaceholder, Qt::CaseInsensitive)
                == 0) {
                // Marks the argument as present even when it holds nothing but {file}, so
                // FinishArgument keeps it.
                FCurrent.Pieces.append(QString());
                FInArgument = true;
                FPos += FilePlaceholder.size();
                continue;
            }
            switch (FQuote) {
            case qNone:
                ReadUnquoted();
                break;
            case qDouble:
                ReadDoubleQuoted();
                break;
            case qSingle:
                ReadSingleQuoted();
                break;
            }
        }
        if (FQuote != qNone)
            Fail(Translate(
                QStringLiteral("The image editor command has a quote that is not closed."),
                QStringLiteral("Capturo.image-editor-command-open-quote")));
        FinishArgument();
        return FArguments;
    }

private:
    enum TQuote
    {
        qNone,
        qDouble,
        qSingle
    };

    // Returns a null QChar past the end, so lookahead needs no bounds check; null equals none of
    // the characters it is compared with.
    QChar At(qsizetype pos) const { return pos < FText.size() ? FText.at(pos) : QChar(); }

    void Append(const QString &text)
    {
        FCurrent.Pieces.last() += text;
        FInArgument = true;
    }

    void FinishArgument()
    {
        // Runs of blanks add no empty arguments. A quote pair does set FInArgument, so '' or ""
        // yields one empty argument.
        if (FInArgument)
            FArguments.append(FCurrent);
        FCurrent = {};
        FInArgument = false;
    }

    void OpenQuote(TQuote quote)
    {
        // The program counts as quoted only when a quote is its very first character. x"y" is an
        // unquoted program, so CloseQuote's check does not apply to it.
        if (FArguments.isEmpty() && !FInArgument)
            FProgramQuoted = true;
        FQuote = quote;
        FInArgument = true;
        ++FPos;
    }

    // A program written in quotes ends with its closing quote: "editor"x is a typing error, not
    // a program named editorx.
    void CloseQuote()
    {
        FQuote = qNone;
        ++FPos;
        // Only while the program is still being read. A blank, a tab or the end may follow: "my
        // editor"x fails at x, while "my editor" x gives the program my editor.
        if (FProgramQuoted && FArguments.isEmpty()) {
            FProgramQuoted = false;
            const QChar next = At(FPos);
            if (!next.isNull() && next != QLatin1Char(' ') && next != QLatin1Char('\t'))
                Fail(Translate(QStringLiteral("The image editor command needs a space after the "
                                              "quoted program."),
                    QStringLiteral("Capturo.image-editor-command-quoted-program")));
        }
    }

    void ReadUnquoted()
    {
        const QChar c = FText.at(FPos);
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            FinishArgument();
            ++FPos;
        } else if (c == QLatin1Char('"')) {
            OpenQuote(qDouble);
        } else if (c == QLatin1Char('\'')) {
            OpenQuote(qSingle);
        } else if (c == QLatin1Char('\\') && FPos + 1 < FText.size()) {
            Append(FText.at(FPos + 1));
            FPos += 2;
        } else if (c == QLatin1Char('$')) {
            ReadVariable();
        } else {
            Append(c);
            ++FPos;
        }
    }

    void ReadDoubleQuoted()
    {
        const QChar c = FText.at(FPos);
        const QChar next = At(FPos + 1);
        if (c == QLatin1Char('"')) {
            CloseQuote();
        } else if (c == QLatin1Char('\\')
            && (next == QLatin1Char('"') || next == QLatin1Char('\\') || next == QLatin1Char('$')
                || next == QLatin1Char('{'))) {
            Append(next);
            FPos += 2;
        } else if (c == QLatin1Char('$')) {
            ReadVariable();
        } else {
            Append(c);
            ++FPos;
        }
    }

    void ReadSingleQuoted()
    {
        const QChar c = FText.at(FPos);
        if (c == QLatin1Char('\'')) {
            CloseQuote();
        } else {
            Append(c);
            ++FPos;
        }
    }

    static bool IsNameStart(QChar c)
    {
        return (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c == QLatin1Char('_');
    }
    static bool IsNameChar(QChar c)
    {
        return IsNameStart(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
    }

    // $NAME or ${NAME}; a "$" that starts neither stays as it is.
    void ReadVariable()
    {
        const bool braced = At(FPos + 1) == QLatin1Char('{');
        const qsizetype nameStart = FPos + (braced ? 2 : 1);
        qsizetype nameEnd = nameStart;
        if (IsNameStart(At(nameEnd)))
            while (IsNameChar(At(nameEnd)))
                ++nameEnd;
        // ${HOME}x reads HOME, moves past the brace, then reads x normally. $1, a bare $ and an
        // unclosed ${HOME each leave one literal $, and reading carries on after it.
        if (nameEnd == nameStart || (braced && At(nameEnd) != QLatin1Char('}'))) {
            Append(QStringLiteral("$"));
            ++FPos;
            return;
        }
        // The value is appended as plain text. Blanks or quotes in it neither split nor quote, and
        // a {file} in it is never replaced, because the placeholder test reads FText only.
        Append(qEnvironmentVariable(FText.mid(nameStart, nameEnd - nameStart).toLocal8Bit()));
        FPos = braced ? nameEnd + 1 : nameEnd;
    }

    const QString &FText;
    qsizetype FPos = 0;
    TQuote FQuote = qNone;
    bool FInArgument = false;
    // Set when the first argument opens with a quote; CloseQuote then requires a blank or the end
    // after it.
    bool FProgramQuoted = false;
    TTemplateArgument FCurrent;
    QList<TTemplateArgument> FArguments;
};

QString LaunchFailedMessage(const QString &filePath)
{
    return Translate(QStringLiteral("The screenshot was saved to {1}, but the image editor could "
                                    "not be opened. Check the command line in Settings > Editor "
                                    "defaults."),
        QStringLiteral("Capturo.image-editor-launch-failed"), {filePath});
}

} // namespace

TImageEditorCommand BuildImageEditorCommand(const QString &commandTemplate, const QString &filePath)
{
    // An all-blank template also falls back to the default, since trimming leaves it empty.
    QString text = commandTemplate.trimmed();
    if (text.isEmpty())
        text = QString::fromUtf8(DefaultImageEditorCommand);
    // Checked on the whole text before splitting, so a line break is refused even inside quotes.
    if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'))
        || text.contains(QChar(0)))
        Fail(Translate(QStringLiteral("The image editor command must be a single line."),
            QStringLiteral("Capturo.image-editor-command-lines")));
    if (filePath.isEmpty())
        Fail(Translate(QStringLiteral("No image file was given to the image editor."),
            QStringLiteral("Capturo.image-editor-no-file")));

    const QList<TTemplateArgument> arguments = TTemplateSplitter(text).Split();
    // Tested before the empty-program check, so a template of just {file} gets the message about
    // {file} rather than the one about a missing program.
    if (!arguments.isEmpty() && arguments.first().NamesFile())
        Fail(Translate(
            QStringLiteral("The image editor command must start with a program, not with {file}."),
            QStringLiteral("Capturo.image-editor-command-file-program")));
    // An empty program comes from '' or an unset variable, e.g. $NOSUCH x.
    if (arguments.isEmpty() || arguments.first().Pieces.first().isEmpty())
        Fail(Translate(QStringLiteral("The image editor command names no program."),
            QStringLiteral("Capturo.image-editor-command-no-program")));

    // An absolute path begins with "/", so a file named "-x.png" is never read as an option.
    const QString path = QFileInfo(filePath).absoluteFilePath();
    TImageEditorCommand command;
    command.Program = arguments.first().Pieces.first();
    bool namesFile = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        // An argument without {file} has one piece, which join returns unchanged. One with two
        // placeholders gets the path twice.
        command.Arguments.append(arguments.at(i).Pieces.join(path));
        namesFile = namesFile || arguments.at(i).NamesFile();
    }
    if (!namesFile)
        command.Arguments.append(path);
    return command;
}

void StartImageEditor(const QString &commandTemplate, const QString &filePath)
{
    // Computed here as well, so the failure message can name the file even when building the
    // command throws.
    const QString path = QFileInfo(filePath).absoluteFilePath();
    TImageEditorCommand command;
    try {
        command = BuildImageEditorCommand(commandTemplate, filePath);
    } catch (const ECapturoError &error) {
        throw ECapturoError(LaunchFailedMessage(path) + QStringLiteral("\n\n") + error.Message());
    }
    // Started directly with its argument list, never through a shell. It is false when the program
    // cannot be started.
    if (!QProcess::startDetached(command.Program, command.Arguments))
        throw ECapturoError(LaunchFailedMessage(path) + QStringLiteral("\n\n")
            + Translate(QStringLiteral("The program {1} could not be started."),
                QStringLiteral("Capturo.image-editor-start-failed"), {command.Program}));
}

QString QuoteImageEditorArgument(const QString &text)
{
    // Escapes exactly the four characters ReadDoubleQuoted unescapes, so splitting the result
    // gives Text back as one argument: a$b{c} becomes "a\$b\{c}".
    QString quoted = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\') || c == QLatin1Char('$')
            || c == QLatin1Char('{'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    return quoted + QLatin1Char('"');
}

QString DetectDefaultImageEditorCommand(
    const QString &path, const QStringList &flatpakInstallations)
{
    // The path replaces {file} after splitting, so blanks in it never split it, whatever the
    // quotes.
    const QString quotedFile = QStringLiteral(" \"{file}\"");
    // Empty entries of a search path would mean the working folder; they are not searched.
    const QStringList folders = path.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    const QString pinta = QStandardPaths::findExecutable(QStringLiteral("pinta"), folders);
    if (!pinta.isEmpty())
        return QuoteImageEditorArgument(pinta) + quotedFile;
    const QString flatpak = QStandardPaths::findExecutable(QStringLiteral("flatpak"), folders);
    if (!flatpak.isEmpty()) {
        // Installations are tried in the order given; the overload below puts the user's before
        // the system's.
        for (const QString &installation : flatpakInstallations) {
            if (QFileInfo(installation + QStringLiteral("/app/") + PintaFlatpakId).isDir())
                return QuoteImageEditorArgument(flatpak) + QStringLiteral(" run ") + PintaFlatpakId
                    + quotedFile;
        }
    }
    return QString::fromUtf8(DefaultImageEditorCommand);
}

QString DetectDefaultImageEditorCommand()
{
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty())
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    return DetectDefaultImageEditorCommand(qEnvironmentVariable("PATH"),
        {dataHome + QStringLiteral("/flatpak"), QStringLiteral("/var/lib/flatpak")});
}
