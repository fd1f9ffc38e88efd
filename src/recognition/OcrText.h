// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A rectangle in image pixels: Left and Top inside, Right and Bottom just outside.
struct TOcrRect
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    // The common part; empty when they do not overlap.
    TOcrRect Intersected(const TOcrRect &other) const;
    // The smallest rectangle around both; an empty one adds nothing.
    TOcrRect United(const TOcrRect &other) const;
    bool Intersects(const TOcrRect &other) const { return !Intersected(other).IsEmpty(); }

    bool operator==(const TOcrRect &other) const = default;
};

struct TOcrTextWord
{
    QString Text;
    TOcrRect Bounds;

    bool operator==(const TOcrTextWord &other) const = default;
};

// One recognized line of the whole image.
struct TOcrTextSection
{
    QString Text;
    TOcrRect Bounds; // the words' union, clipped to the image
    double TextAngle = 0; // degrees
    double TextHeight = 0; // the line's tallest word, in the engine's unrotated units
    TOcrRect SourceTile; // the tile it was recognized in
    QList<TOcrTextWord> Words; // in reading order
};

// The engine's word rectangle (in the tile, unrotated) as an image rectangle: its corners
// turned by the tile's text angle about the tile's centre, rounded outwards, moved into place.
TOcrRect WordBoundsInImage(double x, double y, double width, double height, const TOcrRect &tile,
    double angleDegrees);

// Adds a line to the image's lines: short noise and empty boxes are dropped, and the same line
// read again in an overlapping tile is merged with its earlier readings.
void AddOcrTextSection(QList<TOcrTextSection> &sections, TOcrTextSection section);

// A then B with their overlap counted once ("Invoice numb" + "voice number 42"); false when
// neither holds the other and they overlap by fewer than two characters.
bool MergeOverlappingText(const QString &a, const QString &b, QString &merged);

// Whether two lines lie on one line of text, across their mean angle.
bool SameTextLine(const TOcrTextSection &a, const TOcrTextSection &b);

// B's words into A's: a word in the place of one already there replaces it when its text is
// longer, others are added; sorted along the line's direction.
QList<TOcrTextWord> MergeTextWords(const QList<TOcrTextWord> &a, const QList<TOcrTextWord> &b);

// Top to bottom, then left to right.
QList<TOcrTextSection> OrderedOcrTextSections(QList<TOcrTextSection> sections);

// The lines' texts, one per line, separated by CR LF.
QString JoinOcrSectionText(const QList<TOcrTextSection> &sections);
