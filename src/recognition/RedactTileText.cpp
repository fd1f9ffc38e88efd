// SPDX-License-Identifier: MIT
#include "recognition/RedactTileText.h"

#include "foundation/TextCatalogue.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Cap on the tile text's length in characters, 0x40000 = 262,144. It is checked after each word is
// appended, so a returned text never exceeds it.
constexpr qsizetype MaxTileText = 0x40000;

// The next row begins far from the previous one: left or right of it by more than its reach, or
// well below it.
bool FarFromRow(const TOcrRect &row, const TOcrRect &word)
{
    // Example: a row 10 pixels tall gives a reach of max(24, 40) = 40. A word starting more than
    // 40 pixels left of the row's left edge, or more than 40 right of its right edge, is far. So
    // is one whose top lies more than max(64, 40) = 64 pixels below the row's bottom.
    const int reach = std::max(24, 4 * row.Height());
    if (word.Left < row.Left - reach || word.Left > row.Right + reach)
        return true;
    return word.Top > row.Bottom + std::max(64, reach);
}

} // namespace

TRedactTileText BuildRedactTileText(const QList<TRedactWord> &orderedWords)
{
    TRedactTileText tile;
    TOcrRect row;
    for (qsizetype i = 0; i < orderedWords.size(); ++i) {
        const TRedactWord &word = orderedWords[i];
        if (i > 0) {
            if (word.Line == orderedWords[i - 1].Line) {
                tile.Text += u' ';
            } else {
                // A change of the Line value between neighbouring words starts a new row. The row
                // rectangle still holds the union of the previous row's words, so the gap is
                // measured from that whole row.
                tile.Text += FarFromRow(row, word.Bounds) ? QStringLiteral("\n\n") : QStringLiteral("\n");
                row = TOcrRect();
            }
        }
        const qsizetype before = tile.Text.size();
        tile.Text += word.Text;
        // The span is 1-based because before counts the characters ahead of the word. For "ab cd",
        // "ab" gets {1, 2}, the space sits at 3, and "cd" gets {4, 5}.
        tile.Spans.append({before + 1, tile.Text.size()});
        row = row.United(word.Bounds);
        if (tile.Text.size() > MaxTileText)
            throw std::runtime_error(
                TranslateText(QStringLiteral("Too much text to redact in one image tile.")).toStdString());
    }
    // Every replacement is one character for one, so the spans recorded above still point at the
    // same words.
    for (QChar &c : tile.Text) {
        const char16_t code = c.unicode();
        if (code == 0x00A0)
            c = u' ';
        else if (code == 0x2010 || code == 0x2011 || code == 0x2013 || code == 0x2014)
            c = u'-';
    }
    return tile;
}
