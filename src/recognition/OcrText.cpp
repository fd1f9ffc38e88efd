// SPDX-License-Identifier: MIT
#include "recognition/OcrText.h"

#include <algorithm>
#include <cmath>

TOcrRect TOcrRect::Intersected(const TOcrRect &other) const
{
    // Largest left and top, smallest right and bottom: {0,0,10,10} and {5,5,20,20} give
    // {5,5,10,10}, while {0,0,10,10} and {10,0,20,10} meet only on an edge and give the default
    // empty rectangle.
    const TOcrRect common {std::max(Left, other.Left), std::max(Top, other.Top),
        std::min(Right, other.Right), std::min(Bottom, other.Bottom)};
    return common.IsEmpty() ? TOcrRect() : common;
}

TOcrRect TOcrRect::United(const TOcrRect &other) const
{
    // Empty rectangles are skipped, so a default {0,0,0,0} does not stretch the union out to the
    // origin.
    if (other.IsEmpty())
        return *this;
    if (IsEmpty())
        return other;
    return {std::min(Left, other.Left), std::min(Top, other.Top), std::max(Right, other.Right),
        std::max(Bottom, other.Bottom)};
}

namespace {

// Pi divided by 180.
constexpr double DegreesToRadians = 0.017453292519943295;

// The two boxes overlap by at least half of the smaller one in both directions.
bool OverlapHalf(const TOcrRect &a, const TOcrRect &b)
{
    const TOcrRect common = a.Intersected(b);
    if (common.IsEmpty())
        return false;
    // Half of the smaller box in each direction: heights 20 and 30 with 10 rows in common pass,
    // since 10 × 2 ≥ 20.
    return common.Height() * 2 >= std::min(a.Height(), b.Height())
        && common.Width() * 2 >= std::min(a.Width(), b.Width());
}

} // namespace

TOcrRect WordBoundsInImage(double x, double y, double width, double height, const TOcrRect &tile,
    double angleDegrees)
{
    const double w = tile.Width(), h = tile.Height();
    const double theta = angleDegrees * DegreesToRadians;
    const double c = std::cos(theta), s = std::sin(theta);
    // The word's corners in tile units, clockwise from top-left, before turning.
    const double corners[4][2] = {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}};
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int i = 0; i < 4; ++i) {
        const double cx = corners[i][0] - w / 2, cy = corners[i][1] - h / 2;
        // Each corner is turned by theta about the tile's centre (w/2, h/2); the tile's offset in
        // the image is added only at the end.
        const double rx = cx * c - cy * s + w / 2;
        const double ry = cx * s + cy * c + h / 2;
        // The first corner seeds all four extremes, so no start value can win over a real corner.
        if (i == 0 || rx < minX)
            minX = rx;
        if (i == 0 || ry < minY)
            minY = ry;
        if (i == 0 || rx > maxX)
            maxX = rx;
        if (i == 0 || ry > maxY)
            maxY = ry;
    }
    // Rounded outwards so the box covers every turned corner: a corner at x 3.2 gives Left 3 and
    // one at 7.1 gives Right 8, before the tile's Left and Top are added.
    return {int(std::floor(minX)) + tile.Left, int(std::floor(minY)) + tile.Top,
        int(std::ceil(maxX)) + tile.Left, int(std::ceil(maxY)) + tile.Top};
}

bool MergeOverlappingText(const QString &a, const QString &b, QString &merged)
{
    // Containment is tried first: "number 42" inside "Invoice number 42" keeps the longer text.
    if (a.contains(b)) {
        merged = a;
        return true;
    }
    if (b.contains(a)) {
        merged = b;
        return true;
    }
    // The longest overlap is tried first, down to two characters: "Invoice numb" and "voice number
    // 42" meet at n = 10 ("voice numb"), giving "Invoice numb" plus "er 42".
    for (qsizetype n = std::min(a.size(), b.size()); n >= 2; --n) {
        if (QStringView(a).right(n) == QStringView(b).left(n)) {
            merged = a + b.mid(n);
            return true;
        }
    }
    // Merged is left empty when the texts do not join.
    merged.clear();
    return false;
}

bool SameTextLine(const TOcrTextSection &a, const TOcrTextSection &b)
{
    // The distance between the centres across the line, along the normal (-sin, cos) of the mean
    // angle; at angle 0 it is the difference of the centres' heights, which may be at most half
    // the smaller text height and never less than 3 pixels, for example 10 for heights 20 and 24.
    const double phi = (a.TextAngle + b.TextAngle) / 2 * DegreesToRadians;
    const double dx = (b.Bounds.Left + b.Bounds.Right) / 2.0 - (a.Bounds.Left + a.Bounds.Right) / 2.0;
    const double dy = (b.Bounds.Top + b.Bounds.Bottom) / 2.0 - (a.Bounds.Top + a.Bounds.Bottom) / 2.0;
    return std::abs(-dx * std::sin(phi) + dy * std::cos(phi))
        <= std::max(3.0, 0.5 * std::min(a.TextHeight, b.TextHeight));
}

QList<TOcrTextWord> MergeTextWords(const QList<TOcrTextWord> &a, const QList<TOcrTextWord> &b)
{
    QList<TOcrTextWord> result = a;
    // The direction is read from the first two words of A: the second lying left of the first
    // means right to left; with fewer than two words it is left to right.
    const bool rightToLeft = a.size() > 1 && a[1].Bounds.Left < a[0].Bounds.Left;
    for (const TOcrTextWord &word : b) {
        // Each word of B is matched against the first overlapping word kept so far, including
        // words of B added earlier; on equal length the kept word stays.
        const auto same = std::find_if(result.begin(), result.end(),
            [&](const TOcrTextWord &kept) { return OverlapHalf(kept.Bounds, word.Bounds); });
        if (same == result.end())
            result.append(word);
        else if (word.Text.size() > same->Text.size())
            *same = word;
    }
    // Sorted by Left alone, falling or rising with the direction; words with the same Left have no
    // set order.
    std::sort(result.begin(), result.end(), [rightToLeft](const TOcrTextWord &x, const TOcrTextWord &y) {
        return rightToLeft ? x.Bounds.Left > y.Bounds.Left : x.Bounds.Left < y.Bounds.Left;
    });
    return result;
}

namespace {

// The text two readings of one line make together, if they can be one line at all.
bool MergedTextOf(const TOcrTextSection &added, const TOcrTextSection &earlier, QString &merged)
{
    // The reading further left goes first as A, so an overlap is looked for where its end meets
    // the other's start.
    const bool addedFirst = added.Bounds.Left < earlier.Bounds.Left;
    if (MergeOverlappingText(addedFirst ? added.Text : earlier.Text,
            addedFirst ? earlier.Text : added.Text, merged))
        return true;
    // When both readings carry a text height, lines that overlap in place but not in text are
    // still one line, and the longer text is kept.
    if (added.TextHeight > 0 && earlier.TextHeight > 0) {
        merged = added.Text.size() > earlier.Text.size() ? added.Text : earlier.Text;
        return true;
    }
    return false;
}

bool IsPartner(const TOcrTextSection &added, const TOcrTextSection &earlier, QString &merged)
{
    // Two readings from the same non-empty tile are different lines of that tile, never a repeated
    // reading.
    if (!added.SourceTile.IsEmpty() && added.SourceTile == earlier.SourceTile)
        return false; // lines of one tile stay apart
    if (!OverlapHalf(added.Bounds, earlier.Bounds))
        return false;
    // A reading without a text height skips the line test and is judged by place and text alone.
    if (added.TextHeight != 0 && !SameTextLine(added, earlier))
        return false;
    return MergedTextOf(added, earlier, merged);
}

} // namespace

void AddOcrTextSection(QList<TOcrTextSection> &sections, TOcrTextSection section)
{
    // Trimmed first, so "ab " counts as two characters and is dropped with anything under four.
    section.Text = section.Text.trimmed();
    if (section.Text.size() < 4 || section.Bounds.IsEmpty())
        return;
    // The merged reading may now overlap another earlier one, so the search repeats; each round
    // removes one earlier section, so the loop ends.
    for (;;) {
        QString merged;
        qsizetype partner = -1;
        for (qsizetype i = 0; i < sections.size(); ++i) {
            if (IsPartner(section, sections[i], merged)) {
                partner = i;
                break;
            }
        }
        if (partner < 0) {
            sections.append(std::move(section));
            return;
        }
        const TOcrTextSection &earlier = sections[partner];
        // When the merged text is the earlier one's, its words are taken over; when it is the new
        // reading's own text, the new words stay; otherwise both word lists are merged.
        if (merged == earlier.Text && !earlier.Words.isEmpty())
            section.Words = earlier.Words;
        else if (merged != section.Text)
            section.Words = MergeTextWords(earlier.Words, section.Words);
        section.Text = merged;
        section.Bounds = section.Bounds.United(earlier.Bounds);
        // Earlier refers into Sections, so it is read in full before this removal.
        sections.removeAt(partner);
    }
}

QList<TOcrTextSection> OrderedOcrTextSections(QList<TOcrTextSection> sections)
{
    // Stable, so sections with equal Top and Left keep the order they were added in; Top is
    // compared exactly, so lines one pixel apart are ordered by Top, not Left.
    std::stable_sort(sections.begin(), sections.end(), [](const TOcrTextSection &a, const TOcrTextSection &b) {
        if (a.Bounds.Top != b.Bounds.Top)
            return a.Bounds.Top < b.Bounds.Top;
        return a.Bounds.Left < b.Bounds.Left;
    });
    return sections;
}

QString JoinOcrSectionText(const QList<TOcrTextSection> &sections)
{
    QStringList texts;
    texts.reserve(sections.size());
    for (const TOcrTextSection &section : sections)
        texts.append(section.Text);
    return texts.join(QStringLiteral("\r\n"));
}
