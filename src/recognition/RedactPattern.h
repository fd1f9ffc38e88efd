// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

struct pcre2_real_match_data_16;

// One match: the whole match and its capture groups as half-open ranges of UTF-16 positions;
// a group that did not take part is (-1, -1).
struct TPatternMatch
{
    std::vector<std::pair<qsizetype, qsizetype>> Groups;

    qsizetype Start(int group = 0) const { return Groups[size_t(group)].first; }
    qsizetype End(int group = 0) const { return Groups[size_t(group)].second; }
    bool Has(int group) const { return size_t(group) < Groups.size() && Groups[size_t(group)].first >= 0; }
};

// A pattern of the detection rules: PCRE2 over UTF-16 in UTF mode, Unicode properties (\p{L})
// but ASCII \w, \d and \b, any newline sequence ending a line, invalid UTF-16 tolerated (it never
// matches, and never stops the search), compiled and JIT-compiled once. Limits on backtracking
// and recursion keep every search short whatever the text: a search that reaches them ends as if
// nothing more matched.
class TRedactPattern
{
public:
    enum TOption
    {
        CaseInsensitive = 1,
    };

    // Throws std::invalid_argument with the compiler's message for a pattern that does not
    // compile.
    TRedactPattern(const QString &pattern, int options);
    ~TRedactPattern();
    TRedactPattern(const TRedactPattern &) = delete;
    TRedactPattern &operator=(const TRedactPattern &) = delete;

    // Every match from From on, left to right, none overlapping.
    std::vector<TPatternMatch> AllMatches(QStringView text, qsizetype from = 0) const;
    // The first match starting at From or later.
    bool FirstMatch(QStringView text, qsizetype from, TPatternMatch &match) const;
    // The first match that starts exactly at From.
    bool MatchAt(QStringView text, qsizetype from, TPatternMatch &match) const;

private:
    struct TCompiled;
    bool Search(QStringView text, qsizetype from, bool anchored, TPatternMatch &match,
        pcre2_real_match_data_16 *data) const;

    std::unique_ptr<TCompiled> FCompiled;
};
