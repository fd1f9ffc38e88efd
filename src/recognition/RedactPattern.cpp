// SPDX-License-Identifier: MIT
#include "recognition/RedactPattern.h"

// Set before pcre2.h so the unsuffixed PCRE2 names pick the 16-bit library, whose code units are
// QString's UTF-16; pcre2_match_data then names the pcre2_real_match_data_16 that the header
// declares.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <stdexcept>

namespace {

// Enough for every honest text of a tile; a pattern made to backtrack forever stops here.
constexpr uint32_t MatchLimit = 2'000'000;
// Caps how deeply one search may nest its backtracking; reaching either limit makes pcre2_match
// fail, and Search reports that as no match.
constexpr uint32_t DepthLimit = 10'000;

} // namespace

// Holds the compiled pattern and its match-time settings behind the pointer, so the header needs
// no PCRE2 include.
struct TRedactPattern::TCompiled
{
    pcre2_code *Code = nullptr;
    pcre2_match_context *Context = nullptr;
    pcre2_jit_stack *JitStack = nullptr;

    // Also runs when the constructor throws after a failed compile, while Context and JitStack are
    // still null; PCRE2's free functions ignore null.
    ~TCompiled()
    {
        pcre2_jit_stack_free(JitStack);
        pcre2_match_context_free(Context);
        pcre2_code_free(Code);
    }
};

TRedactPattern::TRedactPattern(const QString &pattern, int options)
    : FCompiled(std::make_unique<TCompiled>())
{
    pcre2_compile_context *compile = pcre2_compile_context_create(nullptr);
    // Any newline sequence, CRLF among them, ends a line for ^, $ and the (?m) patterns of the
    // rules.
    pcre2_set_newline(compile, PCRE2_NEWLINE_ANY);
    // Invalid UTF-16 in recognized text, such as a lone surrogate, then simply fails to match
    // instead of making pcre2_match return an error.
    uint32_t flags = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF;
    if (options & CaseInsensitive)
        flags |= PCRE2_CASELESS;
    int error = 0;
    PCRE2_SIZE offset = 0;
    FCompiled->Code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.utf16()), PCRE2_SIZE(pattern.size()),
        flags, &error, &offset, compile);
    pcre2_compile_context_free(compile);
    if (!FCompiled->Code) {
        PCRE2_UCHAR message[256];
        pcre2_get_error_message(error, message, 256);
        throw std::invalid_argument(
            QString::fromUtf16(reinterpret_cast<const char16_t *>(message)).toStdString() + " at "
            + std::to_string(offset));
    }
    // The JIT is an optimisation: without it (no JIT on this machine) the interpreter runs.
    pcre2_jit_compile(FCompiled->Code, PCRE2_JIT_COMPLETE);
    FCompiled->Context = pcre2_match_context_create(nullptr);
    pcre2_set_match_limit(FCompiled->Context, MatchLimit);
    pcre2_set_depth_limit(FCompiled->Context, DepthLimit);
    // The stack starts at 32 KiB and may grow to 1 MiB; if it cannot be created, the JIT keeps its
    // default stack.
    FCompiled->JitStack = pcre2_jit_stack_create(32 * 1024, 1024 * 1024, nullptr);
    if (FCompiled->JitStack)
        pcre2_jit_stack_assign(FCompiled->Context, nullptr, FCompiled->JitStack);
}

TRedactPattern::~TRedactPattern() = default;

bool TRedactPattern::Search(
    QStringView text, qsizetype from, bool anchored, TPatternMatch &match, pcre2_match_data_16 *data) const
{
    // From may equal the length, so an empty match at the very end can still be found.
    if (from < 0 || from > text.size())
        return false;
    const int result = pcre2_match(FCompiled->Code, reinterpret_cast<PCRE2_SPTR>(text.utf16()),
        PCRE2_SIZE(text.size()), PCRE2_SIZE(from), anchored ? PCRE2_ANCHORED : 0, data, FCompiled->Context);
    // No match, a limit reached or any other failure: nothing (more) found.
    const bool found = result > 0;
    if (found) {
        const PCRE2_SIZE *vector = pcre2_get_ovector_pointer(data);
        const uint32_t pairs = pcre2_get_ovector_count(data);
        // The ovector can hold more pairs than this match set; groups past result - 1, and unset
        // groups inside that range, stay (-1, -1).
        match.Groups.assign(pairs, {-1, -1});
        for (uint32_t i = 0; i < pairs && i < uint32_t(result); ++i) {
            if (vector[2 * i] != PCRE2_UNSET)
                match.Groups[i] = {qsizetype(vector[2 * i]), qsizetype(vector[2 * i + 1])};
        }
    }
    return found;
}

namespace {

// The match data of one search, or of all the searches of one AllMatches.
struct TMatchData
{
    explicit TMatchData(const pcre2_code *code)
        : Data(pcre2_match_data_create_from_pattern(code, nullptr))
    {
    }
    ~TMatchData() { pcre2_match_data_free(Data); }
    TMatchData(const TMatchData &) = delete;
    TMatchData &operator=(const TMatchData &) = delete;

    pcre2_match_data *Data;
};

} // namespace

bool TRedactPattern::FirstMatch(QStringView text, qsizetype from, TPatternMatch &match) const
{
    // Each call makes its own match data, so calls on one shared pattern never write to a common
    // buffer.
    const TMatchData data(FCompiled->Code);
    return Search(text, from, false, match, data.Data);
}

bool TRedactPattern::MatchAt(QStringView text, qsizetype from, TPatternMatch &match) const
{
    const TMatchData data(FCompiled->Code);
    return Search(text, from, true, match, data.Data);
}

std::vector<TPatternMatch> TRedactPattern::AllMatches(QStringView text, qsizetype from) const
{
    std::vector<TPatternMatch> matches;
    TPatternMatch match;
    const TMatchData data(FCompiled->Code);
    // One match data serves every search of the loop; an empty match at the end sets From to
    // length + 1, which stops the loop.
    while (from <= text.size() && Search(text, from, false, match, data.Data)) {
        matches.push_back(match);
        // An empty match moves on by one position so the search always advances.
        from = match.End() > match.Start() ? match.End() : match.End() + 1;
    }
    return matches;
}
