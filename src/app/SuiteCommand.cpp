// SPDX-License-Identifier: MIT
#include "SuiteCommand.h"

#include "foundation/LanguageFile.h"

#include <limits>

namespace {

const QString CommandHeader = QStringLiteral("SKIPC1");
const QString LanguagePrefix = QStringLiteral("/LANGUAGE:");

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool IsLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

bool SameArgument(const QString &argument, const char *name)
{
    return argument.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// Records a flag argument; false when it was given before.
bool SetOnce(bool &flag)
{
    if (flag)
        return false;
    flag = true;
    return true;
}

bool Accept(TSuiteArguments &arguments, const QString &argument)
{
    if (SameArgument(argument, "/SHOW"))
        return SetOnce(arguments.Show);
    if (SameArgument(argument, "/DarkMode"))
        return SetOnce(arguments.Dark);
    // Both spellings name the one light argument: giving it twice in either spelling is refused.
    if (SameArgument(argument, "/LightMode") || SameArgument(argument, "/LighMode"))
        return SetOnce(arguments.Light);
    if (argument.startsWith(LanguagePrefix, Qt::CaseInsensitive)) {
        if (arguments.Language)
            return false;
        arguments.Language = argument.mid(LanguagePrefix.size());
        return true;
    }
    return false;
}

// An optional sign and decimal digits that fit a 32-bit integer; nothing else (no blanks, no
// hexadecimal), so that a damaged coordinate refuses the command instead of moving the window to
// a guess.
std::optional<int> ParseCoordinate(const QString &text)
{
    qsizetype i = 0;
    const bool negative = !text.isEmpty() && text.at(0) == u'-';
    if (!text.isEmpty() && (text.at(0) == u'-' || text.at(0) == u'+'))
        ++i;
    if (i == text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
        if (value > qint64(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

// The text up to the next LF from Start (one CR before the LF dropped); Start moves past the LF.
// Nothing when no LF follows.
std::optional<QString> TakeLine(const QString &text, qsizetype &start)
{
    const qsizetype feed = text.indexOf(u'\n', start);
    if (feed < 0)
        return std::nullopt;
    QString line = text.mid(start, feed - start);
    if (line.endsWith(u'\r'))
        line.chop(1);
    start = feed + 1;
    return line;
}

} // namespace

std::optional<TSuiteArguments> ParseSuiteArguments(const QString &arguments)
{
    TSuiteArguments result;
    const qsizetype end = arguments.size();
    qsizetype i = 0;
    while (true) {
        while (i < end && IsBlank(arguments.at(i)))
            ++i;
        if (i == end)
            return result;
        QString argument;
        bool quoted = false;
        for (; i < end; ++i) {
            const QChar c = arguments.at(i);
            if (IsLineBreak(c))
                return std::nullopt;
            if (c == u'"') {
                quoted = !quoted;
                continue;
            }
            if (!quoted && IsBlank(c))
                break;
            argument.append(c);
        }
        if (quoted || !Accept(result, argument))
            return std::nullopt;
    }
}

std::optional<TSuiteCommand> ParseSuiteCommand(
    const QString &text, const TLanguageResolver &resolveLanguage)
{
    qsizetype position = 0;
    const auto header = TakeLine(text, position);
    const auto x = header ? TakeLine(text, position) : std::nullopt;
    const auto y = x ? TakeLine(text, position) : std::nullopt;
    if (!y || *header != CommandHeader)
        return std::nullopt;

    const auto arguments = ParseSuiteArguments(TrimControlCharacters(text.mid(position)));
    if (!arguments)
        return std::nullopt;

    TSuiteCommand command;
    if (arguments->Language) {
        command.Language = resolveLanguage ? resolveLanguage(*arguments->Language) : QString();
        if (command.Language.isEmpty())
            return std::nullopt;
    }
    if (!x->isEmpty() || !y->isEmpty()) {
        const auto left = ParseCoordinate(*x);
        const auto top = ParseCoordinate(*y);
        if (!left || !top)
            return std::nullopt;
        command.Position = QPoint(*left, *top);
    }
    if (arguments->Dark)
        command.DarkMode = true;
    else if (arguments->Light)
        command.DarkMode = false;
    return command;
}
