// SPDX-License-Identifier: MIT
#include "redacteval/EvalSet.h"

#include "redacteval/EvalRandom.h"
#include "redacteval/InkPixels.h"
#include "redacteval/SceneCanvas.h"
#include "redacteval/Scenes.h"
#include "redacteval/Theme.h"

#include <QFontDatabase>

namespace {

using TSceneFunction = void (*)(TSceneCanvas &, TEvalRandom &);

// Looks up the drawing function by a linear search over the names; the names must match
// SceneKinds(), and any other kind reaches Q_UNREACHABLE.
TSceneFunction SceneFunction(const QString &kind)
{
    static const QList<std::pair<QString, TSceneFunction>> scenes = {
        {QStringLiteral("settings"), &Scenes::Settings},
        {QStringLiteral("chat"), &Scenes::Chat},
        {QStringLiteral("terminal"), &Scenes::Terminal},
        {QStringLiteral("checkout"), &Scenes::Checkout},
        {QStringLiteral("mail"), &Scenes::Mail},
        {QStringLiteral("editor"), &Scenes::Editor},
        {QStringLiteral("licence"), &Scenes::Licence},
    };
    for (const auto &[name, function] : scenes) {
        if (name == kind)
            return function;
    }
    Q_UNREACHABLE();
    return nullptr;
}

// How many device pixels a logical pixel has: a 4K picture is a 1080p desktop at 200 %.
int ScaleFor(QSize size)
{
    // A 3840×2160 picture gets scale 2, and a 2560×1440 picture gets scale 1.
    return size.width() >= 3200 && size.height() >= 1800 ? 2 : 1;
}

QString Describe(const QString &text, const QRect &box)
{
    return QStringLiteral("\"%1\" [%2,%3,%4,%5]")
        .arg(text)
        .arg(box.x())
        .arg(box.y())
        .arg(box.width())
        .arg(box.height());
}

} // namespace

// The order decides which scene a picture index draws: index 9 with seven kinds takes 9 % 7 = 2,
// "terminal".
const QStringList &SceneKinds()
{
    static const QStringList kinds = {QStringLiteral("settings"), QStringLiteral("chat"),
        QStringLiteral("terminal"), QStringLiteral("checkout"), QStringLiteral("mail"),
        QStringLiteral("editor"), QStringLiteral("licence")};
    return kinds;
}

// Pick chooses by position, so reordering or extending this list changes which font every existing
// picture gets.
const QStringList &UiFontFamilies()
{
    static const QStringList families
        = {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
            QStringLiteral("Noto Sans"), QStringLiteral("Cantarell"), QStringLiteral("Open Sans")};
    return families;
}

const QStringList &MonoFontFamilies()
{
    static const QStringList families = {QStringLiteral("DejaVu Sans Mono"),
        QStringLiteral("Liberation Mono"), QStringLiteral("Hack")};
    return families;
}

QStringList MissingFontFamilies()
{
    // Families are compared without regard to case.
    const QStringList installed = QFontDatabase::families();
    QStringList missing;
    for (const QStringList *list : {&UiFontFamilies(), &MonoFontFamilies()}) {
        for (const QString &family : *list) {
            if (!installed.contains(family, Qt::CaseInsensitive))
                missing.append(family);
        }
    }
    return missing;
}

TGeneratedPicture RenderPicture(std::uint32_t seed, int index, QSize size)
{
    // The stream is the picture index, so each picture's draws are independent of the other
    // pictures.
    TEvalRandom r(seed, std::uint32_t(index));
    const QString kind = SceneKinds().at(index % SceneKinds().size());
    // Themes cycle with the scenes shifted, so every scene meets every theme in a long set.
    const int round = index / int(SceneKinds().size());
    // Index 9 is in round 1 with kind position 2, so it takes theme (2 + 1) modulo the number of
    // themes. The next round shifts every scene to the next theme.
    const TTheme &theme
        = EvalThemes().at((index % SceneKinds().size() + round) % EvalThemes().size());
    TSceneFonts fonts;
    // Draws happen in a fixed order (UI font, mono font, size, then the scene's own draws);
    // reordering them changes every picture made from the same seed.
    fonts.Ui = r.Pick(UiFontFamilies());
    fonts.Mono = r.Pick(MonoFontFamilies());
    fonts.Pixels = r.Between(11, 16);
    const int scale = ScaleFor(size);
    // A small screen is used with smaller fonts, or the windows' contents would not fit.
    if (size.height() / scale < 900)
        fonts.Pixels = std::min(fonts.Pixels, 13);

    TSceneCanvas canvas(size, scale, theme, fonts);
    // The kind is set before drawing so that the truth records it.
    canvas.Scene().Kind = kind;
    SceneFunction(kind)(canvas, r);
    TGeneratedPicture picture;
    // The index is zero-padded to three digits: index 3 draws "checkout", giving "003-checkout-"
    // followed by the theme's name.
    picture.Name
        = QStringLiteral("%1-%2-%3").arg(index, 3, 10, QLatin1Char('0')).arg(kind, theme.Name);
    picture.Truth = canvas.Truth();
    picture.LayoutProblems = canvas.Problems();
    picture.Image = canvas.TakeImage();
    return picture;
}

QStringList TruthProblems(const TPictureTruth &truth, const QImage &picture)
{
    QStringList problems;
    struct TEntry
    {
        QString Text;
        QRect Box;
    };
    QList<TEntry> entries;
    // These flags record whether any value is a card number, and whether any value is a card
    // expiry date or security code.
    bool card = false, cardDetail = false;
    for (const TTruthValue &value : truth.Sensitive) {
        entries.append({value.Text, value.Box});
        card |= value.Kind == QLatin1String("card");
        cardDetail |= value.Kind == QLatin1String("card_expiry")
            || value.Kind == QLatin1String("card_cvc");
    }
    for (const TTruthWord &word : truth.Ordinary)
        entries.append({word.Text, word.Box});
    if (cardDetail && !card)
        problems.append(
            QStringLiteral("a card expiry date or security code without a card number"));
    const QRect area(0, 0, truth.Width, truth.Height);
    if (picture.size() != area.size())
        problems.append(QStringLiteral("the picture's size differs from the truth's"));
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const TEntry &entry = entries[i];
        // A box that is empty or leaves the picture is reported and not tested for ink, because
        // InkPixels would read outside the picture.
        if (entry.Box.isEmpty() || !area.contains(entry.Box))
            problems.append(
                QStringLiteral("box outside the picture: ") + Describe(entry.Text, entry.Box));
        else if (InkPixels(picture, entry.Box).isEmpty())
            problems.append(QStringLiteral("box without ink: ") + Describe(entry.Text, entry.Box));
        // Every pair of entries is compared once (j > i), sensitive and ordinary alike, so the
        // cost grows with the square of the entry count.
        for (qsizetype j = i + 1; j < entries.size(); ++j) {
            // Glyphs written without a space between them ("KEY=value") may share the one
            // column where their anti-aliased edges meet; more than that is a layout fault.
            const QRect overlap = entry.Box & entries[j].Box;
            // Boxes that do not meet intersect to an empty rectangle. Two boxes sharing a single
            // column give a minimum of 1 and pass, while a 2×2 overlap is reported.
            if (std::min(overlap.width(), overlap.height()) > 1) {
                problems.append(QStringLiteral("overlapping boxes: ")
                    + Describe(entry.Text, entry.Box) + QStringLiteral(" and ")
                    + Describe(entries[j].Text, entries[j].Box));
            }
        }
    }
    return problems;
}
