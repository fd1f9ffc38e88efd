// SPDX-License-Identifier: MIT
#include "recognition/RedactSpans.h"

#include "recognition/AsciiClasses.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// Letter and digit counts of a token, with runs as maximal stretches of one kind. Any other
// character ends a run, so "AB-12CD" has two letter runs and one digit run.
struct TTokenCounts
{
    int Letters = 0;
    int Digits = 0;
    int LetterRuns = 0;
    int DigitRuns = 0;
    int Hyphens = 0;
};

// Each character is classed once, and a run is counted when its kind differs from the one before.
// Hyphens are tallied separately because SerialLikeSpans tries hyphen groups when there are two or
// more.
TTokenCounts CountToken(const QString &token)
{
    TTokenCounts counts;
    int previous = 0; // 1 letter, 2 digit, 0 anything else
    for (const QChar c : token) {
        const int kind = IsAsciiLetter(c) ? 1 : IsAsciiDigit(c) ? 2 : 0;
        if (kind == 1) {
            ++counts.Letters;
            if (previous != 1)
                ++counts.LetterRuns;
        } else if (kind == 2) {
            ++counts.Digits;
            if (previous != 2)
                ++counts.DigitRuns;
        } else if (c == u'-') {
            ++counts.Hyphens;
        }
        previous = kind;
    }
    return counts;
}

// Groups of equally long hyphen-joined parts.
QList<TWordSpan> HyphenGroups(const QString &token)
{
    // The group being built: its 1-based inclusive span in the token, its number of parts, the
    // length all its parts share, and whether any part holds a digit.
    struct TGroup
    {
        qsizetype First = 0, Last = 0;
        int Parts = 0;
        int PartLength = 0;
        bool Digit = false;
    };
    QList<TWordSpan> spans;
    TGroup group;
    // A group is kept only with three or more parts and at least one digit. Either way the group
    // is reset, so the next qualifying part starts afresh.
    const auto close = [&] {
        if (group.Parts >= 3 && group.Digit)
            spans.append({group.First, group.Last});
        group = TGroup();
    };
    qsizetype position = 1; // of the part's first character
    // Position moves past each untrimmed part and its hyphen, so spans stay relative to the
    // original token. For example, "ABCD-1234-WXYZ" has parts at 1, 6 and 11, giving the one span
    // 1..14.
    for (const QString &part : token.split(u'-')) {
        const QString trimmed = part.trimmed();
        const int length = int(trimmed.size());
        // A trimmed part shorter than 4 or longer than 16 breaks the run, so only consecutive
        // parts form a group.
        if (length < 4 || length > 16) {
            close();
        } else {
            // A part of a different length closes the group, then starts a new one by itself.
            if (group.Parts > 0 && length != group.PartLength)
                close();
            // Offset of the trimmed text inside the part, so a span skips spaces around a hyphen.
            const qsizetype leading = part.indexOf(trimmed);
            if (group.Parts == 0) {
                group.First = position + leading;
                group.PartLength = length;
            }
            group.Last = position + leading + length - 1;
            ++group.Parts;
            for (const QChar c : trimmed)
                group.Digit = group.Digit || IsAsciiDigit(c);
        }
        position += part.size() + 1;
    }
    close();
    return spans;
}

} // namespace

QList<TWordSpan> SerialLikeSpans(const QString &token)
{
    const TTokenCounts n = CountToken(token);
    // When no hyphen group qualifies, the whole-token tests below still apply. For example,
    // "AB12-34-56" has parts of 4, 2 and 2 letters, so it forms no group, but with 2 letters, 6
    // digits and 2 hyphens it passes the second test.
    if (n.Hyphens > 1 && n.Digits >= 1) {
        const QList<TWordSpan> groups = HyphenGroups(token);
        if (!groups.isEmpty())
            return groups;
    }
    static const QRegularExpression serialNumber(
        QStringLiteral("^SN[0-9]{6,}$"), QRegularExpression::CaseInsensitiveOption);
    const bool codeLike = (n.Letters >= 1 && n.Digits >= 7)
        || (n.Letters >= 2 && n.Digits >= 4 && (n.Hyphens >= 2 || n.LetterRuns >= 2))
        || (n.Letters >= 2 && n.Digits >= 3 && n.DigitRuns >= 3 && n.LetterRuns >= 3)
        || (n.Letters >= 2 && serialNumber.match(token).hasMatch());
    if (codeLike && !token.isEmpty())
        return {{1, token.size()}};
    return {};
}

void MergeAddRect(QList<TOcrRect> &rects, TOcrRect rect)
{
    if (rect.IsEmpty())
        return;
    for (qsizetype i = 0; i < rects.size();) {
        if (rects[i].Intersects(rect)) {
            rect = rect.United(rects[i]);
            rects.removeAt(i);
            i = 0; // the grown rectangle may now reach others found earlier
        } else {
            ++i;
        }
    }
    rects.append(rect);
}

bool AddRedactRegion(const TRedactRegionWords &words, qsizetype first, qsizetype last,
    QList<TOcrRect> &target, bool joinToPrevious)
{
    TOcrRect rect;
    qsizetype firstWord = -1;
    // Words and Spans are walked in step, up to the shorter list. A word is touched when its span
    // overlaps First..Last; for example, span 5..9 is touched by 8..12.
    for (qsizetype i = 0; i < words.Words.size() && i < words.Spans.size(); ++i) {
        if (words.Spans[i].Last >= first && words.Spans[i].First <= last) {
            if (firstWord < 0)
                firstWord = i;
            rect = rect.United(words.Words[i].Bounds);
        }
    }
    if (firstWord < 0)
        return false;
    // For example, a height of 20 gives a margin of 4, and a height of 10 gives 2, raised to 3.
    const int margin = std::max(3, int(std::ceil(0.2 * rect.Height())));
    // Left is set to the previous word's right edge plus the margin. Growing by the margin below
    // then lands it exactly on that edge, so the region covers the gap between label and value but
    // not the label.
    if (joinToPrevious && firstWord > 0 && words.Words[firstWord - 1].Line == words.Words[firstWord].Line)
        rect.Left = std::min(rect.Left, words.Words[firstWord - 1].Bounds.Right + margin);
    const TOcrRect grown {rect.Left - margin, rect.Top - margin, rect.Right + margin, rect.Bottom + margin};
    const TOcrRect clipped = grown.Intersected(words.Image);
    if (clipped.IsEmpty())
        return false;
    MergeAddRect(target, clipped);
    return true;
}
