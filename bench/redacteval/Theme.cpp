// SPDX-License-Identifier: MIT
#include "redacteval/Theme.h"

namespace {

QColor C(const char *hex)
{
    // Converts the Latin-1 hex text to a QString and hands it to QColor's string constructor.
    return QColor(QString::fromLatin1(hex));
}

TTheme Light()
{
    // Light sets every field except Dark, which keeps its default of false from TTheme.
    TTheme t;
    t.Name = QStringLiteral("light");
    t.WallpaperTop = C("#5b7fb5");
    t.WallpaperBottom = C("#c9a0c8");
    // The comma operator lets one statement assign two or three fields, evaluated left to right.
    t.Bar = C("#1e1e1e"), t.BarText = C("#f2f2f2");
    t.Window = C("#ffffff"), t.TitleBar = C("#ebebeb"), t.TitleText = C("#2e2e2e");
    t.Border = C("#d0d0d0");
    t.Sidebar = C("#f4f4f5"), t.SidebarText = C("#303036");
    t.Selection = C("#dbe6fb"), t.SelectionText = C("#1a3f8a");
    t.Text = C("#1f1f1f"), t.Muted = C("#6b6b6b"), t.Faint = C("#a8a8a8");
    t.Field = C("#ffffff"), t.FieldBorder = C("#c4c4c8");
    t.Accent = C("#3b6fd8"), t.AccentText = C("#ffffff");
    t.BubbleIn = C("#eeeef0"), t.BubbleInText = C("#1f1f1f");
    t.BubbleOut = C("#2f80ed"), t.BubbleOutText = C("#ffffff");
    t.Banner = C("#fff4cc"), t.BannerText = C("#5c4400");
    t.Terminal = C("#ffffff"), t.TerminalText = C("#2b2b2b");
    t.TerminalPrompt = C("#1c7a32"), t.TerminalDim = C("#8a8a8a");
    t.Code = C("#fbfbfb"), t.CodeGutter = C("#9aa0a6"), t.CodeText = C("#24292e");
    t.CodeKey = C("#005cc5"), t.CodeString = C("#0b7a3e"), t.CodeComment = C("#8b949e");
    t.CodeNumber = C("#b35900");
    return t;
}

TTheme Dark()
{
    // Dark sets the same fields as Light and also turns on the Dark flag.
    TTheme t;
    t.Name = QStringLiteral("dark");
    // Warm and Midnight copy their base theme, so this flag also reaches Midnight.
    t.Dark = true;
    t.WallpaperTop = C("#1b2838"), t.WallpaperBottom = C("#4a2f5c");
    t.Bar = C("#000000"), t.BarText = C("#e6e6e6");
    t.Window = C("#242424"), t.TitleBar = C("#303030"), t.TitleText = C("#e8e8e8");
    t.Border = C("#3c3c3c");
    t.Sidebar = C("#2c2c2c"), t.SidebarText = C("#dcdcdc");
    t.Selection = C("#3d4b66"), t.SelectionText = C("#ffffff");
    t.Text = C("#e4e4e4"), t.Muted = C("#a0a0a0"), t.Faint = C("#7a7a7a");
    t.Field = C("#1c1c1c"), t.FieldBorder = C("#4a4a4a");
    t.Accent = C("#78aeed"), t.AccentText = C("#10233f");
    t.BubbleIn = C("#383838"), t.BubbleInText = C("#ececec");
    t.BubbleOut = C("#3465a4"), t.BubbleOutText = C("#ffffff");
    t.Banner = C("#5c3d0c"), t.BannerText = C("#ffe3a8");
    t.Terminal = C("#171421"), t.TerminalText = C("#d0cfcc");
    t.TerminalPrompt = C("#33d17a"), t.TerminalDim = C("#8b8a91");
    t.Code = C("#1e1e1e"), t.CodeGutter = C("#6e7681"), t.CodeText = C("#d4d4d4");
    t.CodeKey = C("#9cdcfe"), t.CodeString = C("#ce9178"), t.CodeComment = C("#6a9955");
    t.CodeNumber = C("#b5cea8");
    return t;
}

// A warm light look with a coloured side bar.
TTheme Warm()
{
    // Starts from a copy of Light, then reassigns Name and every colour field. Only Dark, still
    // false, is inherited. A new TTheme field set in Light but not here would carry Light's value
    // into Warm.
    TTheme t = Light();
    t.Name = QStringLiteral("warm");
    t.WallpaperTop = C("#e9b77a"), t.WallpaperBottom = C("#7a4e2d");
    t.Bar = C("#f6f1e8"), t.BarText = C("#3b3025");
    t.Window = C("#fdf8ef"), t.TitleBar = C("#efe4d2"), t.TitleText = C("#3b3025");
    t.Border = C("#d8c8ad");
    t.Sidebar = C("#2f4858"), t.SidebarText = C("#e8eef2");
    t.Selection = C("#f2c14e"), t.SelectionText = C("#2b2100");
    t.Text = C("#2d261e"), t.Muted = C("#7d6e5c"), t.Faint = C("#b9ad9c");
    t.Field = C("#fffdf8"), t.FieldBorder = C("#cdbb9c");
    t.Accent = C("#c0562b"), t.AccentText = C("#ffffff");
    t.BubbleIn = C("#efe4d2"), t.BubbleInText = C("#2d261e");
    t.BubbleOut = C("#2a9d8f"), t.BubbleOutText = C("#ffffff");
    t.Banner = C("#d8ecf7"), t.BannerText = C("#1d4e6b");
    t.Terminal = C("#fdf6e3"), t.TerminalText = C("#586e75");
    t.TerminalPrompt = C("#859900"), t.TerminalDim = C("#93a1a1");
    t.Code = C("#fdf6e3"), t.CodeGutter = C("#93a1a1"), t.CodeText = C("#586e75");
    t.CodeKey = C("#268bd2"), t.CodeString = C("#2aa198"), t.CodeComment = C("#93a1a1");
    t.CodeNumber = C("#d33682");
    return t;
}

// A dark blue look with saturated colours.
TTheme Midnight()
{
    // Starts from a copy of Dark, so Dark stays true. Name and every colour field are reassigned
    // below.
    TTheme t = Dark();
    t.Name = QStringLiteral("midnight");
    t.WallpaperTop = C("#0f2027"), t.WallpaperBottom = C("#2c5364");
    t.Bar = C("#0b1020"), t.BarText = C("#c8d3f5");
    t.Window = C("#1a1f36"), t.TitleBar = C("#222842"), t.TitleText = C("#c8d3f5");
    t.Border = C("#2f365a");
    t.Sidebar = C("#141830"), t.SidebarText = C("#a9b8e8");
    t.Selection = C("#7c3aed"), t.SelectionText = C("#ffffff");
    t.Text = C("#dfe6ff"), t.Muted = C("#8b97c4"), t.Faint = C("#5d678f");
    t.Field = C("#121629"), t.FieldBorder = C("#3a4270");
    t.Accent = C("#f472b6"), t.AccentText = C("#1a1f36");
    t.BubbleIn = C("#2a3154"), t.BubbleInText = C("#e4e9ff");
    t.BubbleOut = C("#7c3aed"), t.BubbleOutText = C("#ffffff");
    t.Banner = C("#064e3b"), t.BannerText = C("#a7f3d0");
    t.Terminal = C("#0d1117"), t.TerminalText = C("#c9d1d9");
    t.TerminalPrompt = C("#58a6ff"), t.TerminalDim = C("#6e7681");
    t.Code = C("#0d1117"), t.CodeGutter = C("#484f58"), t.CodeText = C("#c9d1d9");
    t.CodeKey = C("#ff7b72"), t.CodeString = C("#a5d6ff"), t.CodeComment = C("#8b949e");
    t.CodeNumber = C("#79c0ff");
    return t;
}

} // namespace

const QList<TTheme> &EvalThemes()
{
    // A function-local static is built on the first call, with initialisation C++ makes
    // thread-safe, and reused after that. The order is Light, Dark, Warm, Midnight; anything that
    // picks a theme by position depends on it.
    static const QList<TTheme> themes = {Light(), Dark(), Warm(), Midnight()};
    return themes;
}
