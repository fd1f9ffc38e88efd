// SPDX-License-Identifier: MIT
#include "VersionCheck.h"

#include "foundation/ProductBranding.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// VersionPieces splits at no more than 32 dots. The 33rd piece keeps the rest of the text, dots
// and all, so a long input still gives a bounded list. For example, "1.2.3" gives the three pieces
// "1", "2" and "3".
constexpr int MaxVersionPieces = 33;
// FooterVersionFromAnswer looks at no more than 32 characters after the "[". A "]" beyond them is
// not found and the result is empty.
constexpr int MaxBracketedLength = 32;

// Whole, positive and within int: "12" but not "012x", "0" or "-3".
bool IsPositiveInteger(const QString &text, int &value)
{
    if (text.isEmpty())
        return false;
    // Only plain digits reach toInt, so a sign, a blank or any other character sends both texts to
    // the piece-by-piece comparison.
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    bool ok = false;
    value = text.toInt(&ok);
    // The value is not ok when the digits overflow int, as with "99999999999", and zero is
    // rejected. Both fall back to the piece comparison.
    return ok && value > 0;
}

// At most MaxVersionPieces pieces, each trimmed; beyond that the rest, dots and all, is the
// last piece (and no number).
QStringList VersionPieces(const QString &version)
{
    QStringList pieces;
    qsizetype from = 0;
    // The loop stops at the first missing dot, so "1.2.3" appends "1" and "2" here.
    while (pieces.size() < MaxVersionPieces - 1) {
        const qsizetype dot = version.indexOf(u'.', from);
        if (dot < 0)
            break;
        pieces.append(version.mid(from, dot - from).trimmed());
        from = dot + 1;
    }
    // This is the text after the last dot taken, or the whole version when there is no dot. "1."
    // ends with an empty piece.
    pieces.append(version.mid(from).trimmed());
    return pieces;
}

// An empty piece, a piece such as "rc1" and an overflowing piece all count as 0.
int PieceValue(const QString &piece)
{
    bool ok = false;
    const int value = piece.toInt(&ok);
    return ok ? value : 0;
}

} // namespace

QString ProgramVersion()
{
    // QStringLiteral needs a string literal, so CAPTURO_VERSION is fixed when the program is
    // built.
    return QStringLiteral(CAPTURO_VERSION);
}

QString VersionCheckUserAgent()
{
    return QStringLiteral("Mozilla/5.0 (Windows; (%1:%2))")
        .arg(QString::fromLatin1(ProductName), ProgramVersion());
}

QString VersionCheckUrl(const QString &serviceAddress)
{
    QString base = serviceAddress;
    if (!base.endsWith(u'/'))
        base += u'/';
    return base + QStringLiteral("version.php?v=") + ProgramVersion();
}

QString VersionCheckUrl()
{
    return VersionCheckUrl(ProductServiceAddress());
}

bool IsNewerVersion(const QString &candidate, const QString &reference)
{
    // Equal texts and empty texts are never newer.
    if (candidate.isEmpty() || reference.isEmpty() || candidate == reference)
        return false;
    int candidateNumber = 0;
    int referenceNumber = 0;
    // When both are plain integers they compare as whole numbers, so "10" is newer than "9".
    if (IsPositiveInteger(candidate, candidateNumber)
        && IsPositiveInteger(reference, referenceNumber))
        return referenceNumber < candidateNumber;

    const QStringList candidatePieces = VersionPieces(candidate);
    const QStringList referencePieces = VersionPieces(reference);
    // Only the candidate's pieces are walked, and a missing reference piece counts as 0. "1.3"
    // against "1.2.9" stops at piece 1, where 3 > 2, and gives true. "1.2.1" against "1.2" finds 1
    // > 0. "1.2" against "1.2.1" runs out equal.
    for (qsizetype i = 0; i < candidatePieces.size(); ++i) {
        const int a = PieceValue(candidatePieces.at(i));
        const int b = i < referencePieces.size() ? PieceValue(referencePieces.at(i)) : 0;
        if (b < a)
            return true;
        if (b > a)
            return false;
    }
    // All compared pieces were equal. For example, "1.2" and "1.02" both read as 1 and 2.
    return false;
}

QString FooterVersionFromAnswer(const QString &answer)
{
    const QString text = answer.trimmed();
    const qsizetype open = text.indexOf(u'[');
    if (open < 0)
        return {};
    // For "x [ 1.3 ] y" the text inside is "1.3 ] y", so close is 4 and the result is "1.3". An
    // answer of "[]" gives empty, like a failure.
    const QString inside = text.mid(open + 1, MaxBracketedLength).trimmed();
    const qsizetype close = inside.indexOf(u']');
    if (close < 0)
        return {};
    return inside.left(close).trimmed();
}

QString AboutVersionFromAnswer(const QString &answer)
{
    // "  [1.3]\n" gives "1.3". "v[1.3]" and "[1.3b]" give empty.
    static const QRegularExpression pattern(QStringLiteral(R"(^\s*\[([0-9]+(?:\.[0-9]+)*)\]\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(answer);
    return match.hasMatch() ? match.captured(1) : QString();
}

THttpsOptions FooterVersionRequestOptions()
{
    THttpsOptions options;
    options.UserAgent = VersionCheckUserAgent();
    options.ConnectTimeout = std::chrono::milliseconds(10000);
    options.SendTimeout = std::chrono::milliseconds(10000);
    options.ResponseTimeout = std::chrono::milliseconds(15000);
    options.FollowRedirects = true;
    return options;
}

THttpsOptions AboutVersionRequestOptions()
{
    THttpsOptions options;
    options.UserAgent = VersionCheckUserAgent();
    options.ConnectTimeout = std::chrono::milliseconds(5000);
    options.SendTimeout = std::chrono::milliseconds(0); // no limit of its own
    options.ResponseTimeout = std::chrono::milliseconds(5000);
    // Like the footer: a moved service keeps working, and curl never leaves https.
    options.FollowRedirects = true;
    return options;
}

TVersionAnswer RequestFooterVersion(
    const QString &url, const QString &userAgent, const THttpsOptions &options)
{
    TVersionAnswer answer;
    try {
        THttpsOptions request = options;
        request.UserAgent = userAgent;
        const THttpsResponse response = HttpsGet(url, request);
        // Any status from 200 to 299 passes. For any other status the trim drops the trailing
        // blank when Reason is empty, so the text reads "HTTP 500".
        if (response.Status < 200 || response.Status > 299)
            answer.ErrorText
                = QStringLiteral("HTTP %1 %2").arg(response.Status).arg(response.Reason).trimmed();
        else
            answer.ResponseText = QString::fromUtf8(response.Body);
    } catch (const ECapturoError &error) {
        // ECapturoError is caught before std::exception so that its own message is kept.
        answer.ErrorText = error.Message();
    } catch (const std::exception &error) {
        answer.ErrorText = QString::fromLocal8Bit(error.what());
    }
    return answer;
}

TVersionAnswer RequestFooterVersion(const QString &url, const QString &userAgent)
{
    THttpsOptions options = FooterVersionRequestOptions();
    // The extra authority file is added on top of the footer's settings.
    options.ExtraCaFile = EnvironmentExtraCaFile();
    return RequestFooterVersion(url, userAgent, options);
}

QString FetchLatestVersion(const QString &url, const THttpsOptions &options)
{
    try {
        const THttpsResponse response = HttpsGet(url, options);
        // Only exactly 200 counts here, unlike the footer's 2xx range, so 204 gives empty.
        if (response.Status != 200)
            return {};
        return AboutVersionFromAnswer(QString::fromUtf8(response.Body));
    } catch (const std::exception &) {
        return {};
    }
}

QString FetchLatestVersion()
{
    THttpsOptions options = AboutVersionRequestOptions();
    // The environment's authority file is added on top of the About settings.
    options.ExtraCaFile = EnvironmentExtraCaFile();
    return FetchLatestVersion(VersionCheckUrl(), options);
}
