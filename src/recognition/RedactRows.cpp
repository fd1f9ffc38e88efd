// SPDX-License-Identifier: MIT
#include "recognition/RedactRows.h"

#include "recognition/RedactLabels.h"
#include "recognition/RedactPattern.h"

#include <QStringList>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// One engine line: its words are Words[First..Last] inclusive, Bounds is their union, and Group
// becomes the root index of its visual row.
struct TRedactLine
{
    qsizetype First = 0;
    qsizetype Last = 0;
    int Group = 0;
    TOcrRect Bounds;
    bool HasPasswordLabel = false;
};

bool HasPasswordLabel(const QString &text)
{
    // Compiled on the first call and kept for the process; a line counts when any label in it
    // names a password.
    static const TRedactPattern label(BuildLabelPattern(), TRedactPattern::CaseInsensitive);
    for (const TPatternMatch &match : label.AllMatches(text)) {
        if (match.Has(1) && IsPasswordLabel(text.mid(match.Start(1), match.End(1) - match.Start(1))))
            return true;
    }
    return false;
}

// The engine's lines: runs of consecutive words with the same line index.
std::vector<TRedactLine> EngineLines(const QList<TRedactWord> &words)
{
    std::vector<TRedactLine> lines;
    for (qsizetype i = 0; i < words.size();) {
        TRedactLine line;
        line.First = i;
        QStringList texts;
        // Only consecutive words share a line, so a line index that comes back after another one
        // starts a separate line.
        while (i < words.size() && words[i].Line == words[line.First].Line) {
            line.Bounds = line.Bounds.United(words[i].Bounds);
            texts.append(words[i].Text);
            ++i;
        }
        line.Last = i - 1;
        line.HasPasswordLabel = HasPasswordLabel(texts.join(u' '));
        lines.push_back(line);
    }
    return lines;
}

// Union-find lookup; the second loop points every node on the walked path straight at the root, so
// later lookups are short.
int Root(std::vector<int> &parent, int i)
{
    int root = i;
    while (parent[size_t(root)] != root)
        root = parent[size_t(root)];
    while (parent[size_t(i)] != root) { // the path now leads straight to the root
        const int next = parent[size_t(i)];
        parent[size_t(i)] = root;
        i = next;
    }
    return root;
}

// Two rows side by side: they overlap by three quarters of the lower one's height and the gap
// between them is small for their height (wide after a password label).
bool SideBySide(const TRedactLine &a, const TRedactLine &b)
{
    // Example: heights 20 and 30 give h = 20; the rows must overlap by at least 15 and lie 0 to 80
    // apart, or up to 320 after a password label. A negative gap means they overlap sideways and
    // are not joined.
    const int h = std::min(a.Bounds.Height(), b.Bounds.Height());
    const int overlap = std::min(a.Bounds.Bottom, b.Bounds.Bottom) - std::max(a.Bounds.Top, b.Bounds.Top);
    const int gap = std::max(a.Bounds.Left, b.Bounds.Left) - std::min(a.Bounds.Right, b.Bounds.Right);
    int allowed = std::max(24, 4 * h);
    if ((a.HasPasswordLabel || b.HasPasswordLabel) && 16 * h > allowed)
        allowed = 16 * h;
    return h > 0 && overlap * 4 >= h * 3 && gap >= 0 && gap <= allowed;
}

} // namespace

QList<TRedactWord> SpatiallyOrderedRedactWords(const QList<TRedactWord> &words)
{
    std::vector<TRedactLine> rows = EngineLines(words);
    std::stable_sort(rows.begin(), rows.end(), [](const TRedactLine &a, const TRedactLine &b) {
        return a.Bounds.Top != b.Bounds.Top ? a.Bounds.Top < b.Bounds.Top : a.Bounds.Left < b.Bounds.Left;
    });
    std::vector<int> parent(rows.size());
    std::iota(parent.begin(), parent.end(), 0);
    for (size_t i = 0; i < rows.size(); ++i) {
        // Rows are sorted by top, so once a row starts at or below row i's bottom, no later row
        // can overlap it vertically.
        for (size_t j = i + 1; j < rows.size() && rows[j].Bounds.Top < rows[i].Bounds.Bottom; ++j) {
            if (!SideBySide(rows[i], rows[j]))
                continue;
            const int a = Root(parent, int(i)), b = Root(parent, int(j));
            if (a != b)
                parent[size_t(std::max(a, b))] = std::min(a, b);
        }
    }
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].Group = Root(parent, int(i));
    // Within a group the lines run left to right, so a label and a value reported apart read in
    // order.
    std::stable_sort(rows.begin(), rows.end(), [](const TRedactLine &a, const TRedactLine &b) {
        return a.Group != b.Group ? a.Group < b.Group : a.Bounds.Left < b.Bounds.Left;
    });
    QList<TRedactWord> ordered;
    ordered.reserve(words.size());
    for (const TRedactLine &row : rows) {
        for (qsizetype i = row.First; i <= row.Last; ++i) {
            TRedactWord word = words[i];
            // Row numbers are group roots and need not be consecutive: three rows may be numbered
            // 0, 2 and 3.
            word.Line = row.Group;
            ordered.append(word);
        }
    }
    return ordered;
}
