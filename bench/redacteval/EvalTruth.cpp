// SPDX-License-Identifier: MIT
#include "redacteval/EvalTruth.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// The order is used by the summary, and the same list is the set of kinds that TruthFromJson
// accepts.
const QStringList &SensitiveKinds()
{
    static const QStringList kinds = {QStringLiteral("email"), QStringLiteral("card"),
        QStringLiteral("card_expiry"), QStringLiteral("card_cvc"), QStringLiteral("phone"),
        QStringLiteral("serial"), QStringLiteral("code"), QStringLiteral("labelled")};
    return kinds;
}

namespace {

QByteArray Quoted(const QString &text)
{
    QByteArray out = "\"";
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'"' || u == u'\\') {
            out += '\\';
            out += char(u);
        } else if (u < 0x20 || u > 0x7e) {
            out += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0')).toLatin1();
        } else {
            out += char(u);
        }
    }
    return out + '"';
}

// The text holds only digits, commas, minus signs and brackets, so the Latin-1 conversion loses
// nothing.
QByteArray BoxJson(const QRect &box)
{
    return QStringLiteral("[%1,%2,%3,%4]")
        .arg(box.x())
        .arg(box.y())
        .arg(box.width())
        .arg(box.height())
        .toLatin1();
}

// Anything other than an array of exactly four numbers is rejected. Fractions are rounded with
// qRound, so 10.6 becomes 11.
std::optional<QRect> BoxFromJson(const QJsonValue &value)
{
    const QJsonArray array = value.toArray();
    if (array.size() != 4)
        return std::nullopt;
    for (const QJsonValue &part : array) {
        if (!part.isDouble())
            return std::nullopt;
    }
    return QRect(qRound(array[0].toDouble()), qRound(array[1].toDouble()),
        qRound(array[2].toDouble()), qRound(array[3].toDouble()));
}

// On failure the message goes to *error, so error must not be null. Input that parses but is an
// array also fails.
std::optional<QJsonObject> ParseObject(const QByteArray &json, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error = parseError.errorString();
        return std::nullopt;
    }
    if (!document.isObject()) {
        *error = QStringLiteral("not a JSON object");
        return std::nullopt;
    }
    return document.object();
}

} // namespace

QByteArray TruthToJson(const TPictureTruth &truth)
{
    const TTruthScene &scene = truth.Scene;
    // The keys are written in a fixed order, with line breaks only between sections and entries,
    // so equal truths always give equal bytes.
    QByteArray out = "{\"width\":" + QByteArray::number(truth.Width)
        + ",\"height\":" + QByteArray::number(truth.Height)
        + ",\n\"scene\":{\"kind\":" + Quoted(scene.Kind) + ",\"theme\":" + Quoted(scene.Theme)
        + ",\"font\":" + Quoted(scene.Font) + ",\"mono_font\":" + Quoted(scene.MonoFont)
        + ",\"font_px\":" + QByteArray::number(scene.FontPixels)
        + ",\"scale\":" + QByteArray::number(scene.Scale) + "},\n\"sensitive\":[";
    for (qsizetype i = 0; i < truth.Sensitive.size(); ++i) {
        const TTruthValue &value = truth.Sensitive[i];
        // The first entry is preceded by a line break alone, and later entries by a comma and a
        // line break, each indented one space.
        out += (i ? ",\n " : "\n ") + QByteArray("{\"kind\":") + Quoted(value.Kind)
            + ",\"text\":" + Quoted(value.Text) + ",\"box\":" + BoxJson(value.Box) + "}";
    }
    out += "],\n\"ordinary\":[";
    for (qsizetype i = 0; i < truth.Ordinary.size(); ++i) {
        const TTruthWord &word = truth.Ordinary[i];
        out += (i ? ",\n " : "\n ") + QByteArray("{\"text\":") + Quoted(word.Text)
            + ",\"box\":" + BoxJson(word.Box) + "}";
    }
    return out + "]}\n";
}

std::optional<TPictureTruth> TruthFromJson(const QByteArray &json, QString *error)
{
    const std::optional<QJsonObject> object = ParseObject(json, error);
    if (!object)
        return std::nullopt;
    TPictureTruth truth;
    // A missing or non-integer size reads as 0, which the check below rejects.
    truth.Width = (*object)[QStringLiteral("width")].toInt();
    truth.Height = (*object)[QStringLiteral("height")].toInt();
    if (truth.Width <= 0 || truth.Height <= 0) {
        *error = QStringLiteral("no picture size");
        return std::nullopt;
    }
    const QJsonObject scene = (*object)[QStringLiteral("scene")].toObject();
    truth.Scene.Kind = scene[QStringLiteral("kind")].toString();
    truth.Scene.Theme = scene[QStringLiteral("theme")].toString();
    truth.Scene.Font = scene[QStringLiteral("font")].toString();
    truth.Scene.MonoFont = scene[QStringLiteral("mono_font")].toString();
    truth.Scene.FontPixels = scene[QStringLiteral("font_px")].toInt();
    // A file without a scale reads as scale 1. Missing text fields become empty strings and a
    // missing font size becomes 0.
    truth.Scene.Scale = scene[QStringLiteral("scale")].toInt(1);
    for (const QJsonValue &entry : (*object)[QStringLiteral("sensitive")].toArray()) {
        const QJsonObject value = entry.toObject();
        const QString kind = value[QStringLiteral("kind")].toString();
        const std::optional<QRect> box = BoxFromJson(value[QStringLiteral("box")]);
        // One bad entry fails the whole file rather than being skipped. A missing "text" key is
        // not checked and gives an empty text.
        if (!SensitiveKinds().contains(kind) || !box) {
            *error = QStringLiteral("a sensitive value without a known kind or a box");
            return std::nullopt;
        }
        truth.Sensitive.append({kind, value[QStringLiteral("text")].toString(), *box});
    }
    for (const QJsonValue &entry : (*object)[QStringLiteral("ordinary")].toArray()) {
        const QJsonObject word = entry.toObject();
        const std::optional<QRect> box = BoxFromJson(word[QStringLiteral("box")]);
        if (!box) {
            *error = QStringLiteral("an ordinary word without a box");
            return std::nullopt;
        }
        truth.Ordinary.append({word[QStringLiteral("text")].toString(), *box});
    }
    return truth;
}

std::optional<TRedactResult> RedactResultFromJson(const QByteArray &json, QString *error)
{
    const std::optional<QJsonObject> object = ParseObject(json, error);
    if (!object)
        return std::nullopt;
    // The key is required, but an empty array is valid and means nothing was covered.
    const QJsonValue regions = (*object)[QStringLiteral("regions")];
    if (!regions.isArray()) {
        *error = QStringLiteral("no \"regions\" array");
        return std::nullopt;
    }
    TRedactResult result;
    for (const QJsonValue &entry : regions.toArray()) {
        const std::optional<QRect> region = BoxFromJson(entry);
        if (!region) {
            *error = QStringLiteral("a region that is not [x, y, width, height]");
            return std::nullopt;
        }
        result.Regions.append(*region);
    }
    // A missing or non-boolean "text_found" reads as false.
    result.TextFound = (*object)[QStringLiteral("text_found")].toBool();
    return result;
}
