// SPDX-License-Identifier: MIT
// A code editor with a configuration file open: an environment file, YAML or Python settings,
// with keys, passwords and tokens among ordinary settings, in syntax colours.
#include "redacteval/Scenes.h"
#include "redacteval/UiParts.h"

#include <QFontMetricsF>

#include <cmath>

namespace Scenes {

namespace {

// Name is matched against the tree entries and tab names, Language appears in the status bar, and
// Style picks the branch in FileLines and is passed on to ConfigSecret.
struct TFileKind
{
    QString Name;
    QString Language;
    int Style; // as SampleText::ConfigSecret takes it
};

// The lines of the file: runs whose colours come from the theme's syntax colours.
QList<QList<TTextRun>> FileLines(TEvalRandom &r, const TFileKind &file, const TTheme &t)
{
    using namespace SampleText;
    // Holds one run list per editor line; an empty list is a blank line that gets only a line
    // number.
    QList<QList<TTextRun>> lines;
    auto comment = [&](const QString &text) { lines.append({Words(text, t.CodeComment)}); };
    // Shows the key in the key colour and the value in the colour given, such as numbers versus
    // strings.
    auto setting = [&](const QString &key, const QString &value, QColor colour) {
        lines.append({Words(key, t.CodeKey), Words(value, colour)});
    };
    // Starts at a random index, and each secret call passes the next one to ConfigSecret, so the
    // secrets in one file get successive indices.
    int nextSecret = r.Between(0, 5);
    auto secret = [&](const QString &indent) {
        TLabelledValue value = ConfigSecret(r, file.Style, nextSecret++);
        QList<TTextRun> runs
            = LabelledRuns(value, QStringLiteral("labelled"), t.CodeKey, t.CodeString);
        // The indent goes into the first run's text so the key itself starts indented; an empty
        // indent leaves the runs as LabelledRuns made them.
        if (!indent.isEmpty())
            runs.first().Text.prepend(indent);
        lines.append(runs);
    };
    // One host is drawn and shared by the DB_HOST line, the YAML host and the Python HOST.
    const QString host = r.Pick({"db.internal", "localhost", "postgres", "10.0.0.12"});
    // Style 0 writes each ordinary KEY=value as a single run in the key colour, with four secrets
    // spread between them.
    if (file.Style == 0) {
        comment(QStringLiteral("# Local settings, do not commit"));
        lines.append({Words(QStringLiteral("APP_NAME=shop"), t.CodeKey)});
        lines.append({Words(QStringLiteral("APP_ENV=production"), t.CodeKey)});
        lines.append({Words(QStringLiteral("DB_HOST=") + host, t.CodeKey)});
        lines.append({Words(QStringLiteral("DB_PORT=5432"), t.CodeKey)});
        // An empty QString means no indent.
        secret({});
        lines.append(QList<TTextRun>());
        comment(QStringLiteral("# Payments and mail"));
        secret({});
        // The email is glued directly after "MAIL_FROM=" as its own Secret run.
        lines.append({Words(QStringLiteral("MAIL_FROM=")),
            Glued(Secret(QStringLiteral("email"), Email(r), t.CodeString))});
        secret({});
        lines.append({Words(QStringLiteral("CACHE_TTL=300"), t.CodeKey)});
        lines.append(QList<TTextRun>());
        comment(QStringLiteral("# Feature switches"));
        lines.append({Words(QStringLiteral("ENABLE_SEARCH=true"), t.CodeKey)});
        secret({});
    } else if (file.Style == 1) {
        comment(QStringLiteral("# Service configuration"));
        lines.append({Words(QStringLiteral("server:"), t.CodeKey)});
        setting(QStringLiteral("  port:"), QString::number(r.Between(3000, 9000)), t.CodeNumber);
        setting(QStringLiteral("  workers:"), QString::number(r.Between(2, 16)), t.CodeNumber);
        lines.append({Words(QStringLiteral("database:"), t.CodeKey)});
        setting(QStringLiteral("  host:"), host, t.CodeString);
        setting(QStringLiteral("  name:"), QStringLiteral("orders"), t.CodeString);
        // The two-space indent puts these secrets under the database key.
        secret(QStringLiteral("  "));
        secret(QStringLiteral("  "));
        lines.append(QList<TTextRun>());
        lines.append({Words(QStringLiteral("notifications:"), t.CodeKey)});
        lines.append({Words(QStringLiteral("  admin_email:"), t.CodeKey),
            Secret(QStringLiteral("email"), Email(r), t.CodeString)});
        // The quote marks are separate runs glued on either side, so the Secret run holds only the
        // number.
        lines.append({Words(QStringLiteral("  on_call_phone:"), t.CodeKey),
            Words(QStringLiteral("\""), t.CodeString),
            Glued(Secret(QStringLiteral("phone"), Phone(r), t.CodeString)),
            Glued(Words(QStringLiteral("\""), t.CodeString))});
        secret(QStringLiteral("  "));
        lines.append(QList<TTextRun>());
        lines.append({Words(QStringLiteral("logging:"), t.CodeKey)});
        setting(QStringLiteral("  level:"), QStringLiteral("info"), t.CodeString);
        setting(
            QStringLiteral("  retention_days:"), QString::number(r.Between(7, 90)), t.CodeNumber);
    } else {
        // Any Style other than 0 or 1 takes this branch.
        comment(QStringLiteral("# Django settings for the shop project."));
        lines.append({Words(QStringLiteral("import"), t.CodeKey), Words(QStringLiteral("os"))});
        lines.append(QList<TTextRun>());
        lines.append({Words(QStringLiteral("DEBUG"), t.CodeKey), Words(QStringLiteral("=")),
            Words(QStringLiteral("False"), t.CodeNumber)});
        lines.append({Words(QStringLiteral("ALLOWED_HOSTS")), Words(QStringLiteral("=")),
            Words(QStringLiteral("[\"shop.example.com\"]"), t.CodeString)});
        secret({});
        lines.append(QList<TTextRun>());
        lines.append({Words(QStringLiteral("DATABASES = {"))});
        lines.append({Words(QStringLiteral("    \"default\": {"), t.CodeString)});
        lines.append({Words(QStringLiteral("        \"HOST\":"), t.CodeString),
            Words(QStringLiteral("\"") + host + QStringLiteral("\","), t.CodeString)});
        // The user name here is a fixed literal, still marked as a Secret run.
        lines.append({Words(QStringLiteral("        \"USER\":"), t.CodeString),
            Words(QStringLiteral("\""), t.CodeString),
            Glued(Secret(QStringLiteral("labelled"), QStringLiteral("shop_app"), t.CodeString)),
            Glued(Words(QStringLiteral("\","), t.CodeString))});
        lines.append({Words(QStringLiteral("        \"PASSWORD\":"), t.CodeString),
            Words(QStringLiteral("\""), t.CodeString),
            Glued(Secret(QStringLiteral("labelled"), Password(r), t.CodeString)),
            Glued(Words(QStringLiteral("\","), t.CodeString))});
        lines.append({Words(QStringLiteral("        \"PORT\":"), t.CodeString),
            Words(QString::number(5432) + QLatin1Char(','), t.CodeNumber)});
        lines.append({Words(QStringLiteral("    }"))});
        lines.append({Words(QStringLiteral("}"))});
        lines.append(QList<TTextRun>());
        secret({});
        lines.append({Words(QStringLiteral("DEFAULT_FROM_EMAIL")), Words(QStringLiteral("=")),
            Words(QStringLiteral("\""), t.CodeString),
            Glued(Secret(QStringLiteral("email"), Email(r), t.CodeString)),
            Glued(Words(QStringLiteral("\""), t.CodeString))});
        lines.append({Words(QStringLiteral("TIME_ZONE")), Words(QStringLiteral("=")),
            Words(QStringLiteral("\"Europe/Berlin\""), t.CodeString)});
        secret({});
    }
    return lines;
}

// The terminal panel under the file: a development server's log.
void Panel(TSceneCanvas &canvas, TEvalRandom &r, const QRectF &area)
{
    const TTheme &theme = canvas.Theme();
    const int px = canvas.Fonts().Pixels;
    canvas.Painter().fillRect(area, theme.Terminal);
    UiParts::Separator(canvas, area.topLeft() + QPointF(0, 0.5), area.topRight() + QPointF(0, 0.5));
    const QFont tabs = canvas.Font(0.8, true);
    qreal x = area.left() + px;
    // Text's return value sets where the next label starts. Only the label starting with 'T',
    // which here is TERMINAL alone, is drawn in the main text colour.
    for (const char *name : {"PROBLEMS", "OUTPUT", "TERMINAL"})
        x = canvas.Text({x, area.top() + px * 1.6}, QString::fromLatin1(name), tabs,
                name[0] == 'T' ? theme.Text : theme.Muted)
            + px * 1.6;
    const QFont mono = canvas.Mono(0.95);
    const qreal lineHeight = std::round(QFontMetricsF(mono).height() * 1.3);
    // The same port appears in both the command and the server address.
    const int port = r.Between(3000, 9000);
    const QList<QList<TTextRun>> lines = {
        {Words(QStringLiteral("$ python3 manage.py runserver ") + QString::number(port),
            theme.TerminalPrompt)},
        {Words(QStringLiteral("Watching for file changes with StatReloader"))},
        {Words(QStringLiteral("System check identified no issues (0 silenced)."))},
        {Words(SampleText::Date(r) + QStringLiteral(" - ") + SampleText::Time(r))},
        {Words(QStringLiteral("Starting development server at http://127.0.0.1:")
            + QString::number(port) + QLatin1Char('/'))},
        {Words(QStringLiteral("Sending test mail to")),
            Secret(QStringLiteral("email"), SampleText::Email(r))},
        {Words(QStringLiteral("\"GET /api/orders HTTP/1.1\" 200 ")
            + QString::number(r.Between(200, 9000)))},
        {Words(QStringLiteral("\"POST /login HTTP/1.1\" 302 0"))},
    };
    // The first baseline sits below the tab labels, which are at 1.6 font pixels.
    qreal y = area.top() + px * 3 + lineHeight * 0.8;
    for (const QList<TTextRun> &line : lines) {
        // Lines whose baseline would fall within half a font pixel of the bottom are dropped,
        // along with all lines after them.
        if (y > area.bottom() - px * 0.5)
            break;
        canvas.Runs({area.left() + px, y}, line, mono, theme.TerminalText);
        y += lineHeight;
    }
}

} // namespace

void Editor(TSceneCanvas &canvas, TEvalRandom &r)
{
    // Style values 0, 1 and 2 must match the branches in FileLines.
    const QList<TFileKind> kinds = {{QStringLiteral(".env"), QStringLiteral("Properties"), 0},
        {QStringLiteral("config.yaml"), QStringLiteral("YAML"), 1},
        {QStringLiteral("settings.py"), QStringLiteral("Python"), 2}};
    const TFileKind file = r.Pick(kinds);
    const QRectF client
        = UiParts::Desktop(canvas, r, file.Name + QStringLiteral(" — shop — Code Editor"));
    const TTheme &theme = canvas.Theme();
    const int px = canvas.Fonts().Pixels;
    QPainter &p = canvas.Painter();

    // The file tree.
    const qreal tree = std::round(px * 17);
    p.fillRect(QRectF(client.left(), client.top(), tree, client.height()), theme.Sidebar);
    const QFont font = canvas.Font(0.95);
    canvas.Text({client.left() + 14, client.top() + px * 1.8}, QStringLiteral("EXPLORER"),
        canvas.Font(0.8, true), theme.Muted);
    const QStringList entries = {QStringLiteral("shop"), QStringLiteral("  src"),
        QStringLiteral("    main.py"), QStringLiteral("    models.py"),
        QStringLiteral("    views.py"), QStringLiteral("  templates"), QStringLiteral("  tests"),
        QStringLiteral("  .env"), QStringLiteral("  config.yaml"), QStringLiteral("  settings.py"),
        QStringLiteral("  README.md"), QStringLiteral("  requirements.txt"),
        QStringLiteral("  docker-compose.yml")};
    qreal y = client.top() + px * 3.2;
    const qreal row = std::round(px * 1.9);
    for (const QString &entry : entries) {
        // Entries stop once a whole row would not fit.
        if (y + row > client.bottom())
            break;
        // Counts the leading spaces, each indenting by 0.6 font pixels, so "    main.py" with 4
        // spaces starts 2.4 font pixels further right.
        const int indent = int(entry.size() - entry.trimmed().size());
        const QString name = entry.trimmed();
        // A name without a dot is drawn as a folder, so ".env" counts as a file and "templates" as
        // a folder.
        const bool folder = !name.contains(QLatin1Char('.'));
        // The open file's entry is highlighted; all three kinds' names appear in the list.
        if (name == file.Name) {
            p.fillRect(QRectF(client.left(), y, tree, row), theme.Selection);
        }
        const qreal x = client.left() + 14 + indent * px * 0.6;
        UiParts::Icon(canvas, QRectF(x, y + row / 2 - px * 0.4, px * 0.8, px * 0.8), folder ? 4 : 9,
            theme.Muted);
        canvas.Text({x + px * 1.3, canvas.Baseline(font, y, row)}, name, font,
            name == file.Name ? theme.SelectionText : theme.SidebarText);
        y += row;
    }

    // Tabs.
    const qreal tabs = std::round(px * 2.6);
    const qreal left = client.left() + tree;
    p.fillRect(QRectF(left, client.top(), client.right() - left, tabs), theme.TitleBar);
    qreal x = left;
    for (const QString &name :
        {file.Name, QStringLiteral("main.py"), QStringLiteral("README.md")}) {
        // A tab is its text's advance plus 3 font pixels wide, with 1 px between tabs. The active
        // tab takes the editor's Code colour.
        const qreal width = canvas.Advance(font, name) + px * 3;
        if (name == file.Name)
            p.fillRect(QRectF(x, client.top(), width, tabs), theme.Code);
        canvas.Text({x + px * 1.5, canvas.Baseline(font, client.top(), tabs)}, name, font,
            name == file.Name ? theme.Text : theme.Muted);
        x += width + 1;
    }

    // The file with line numbers, and the status bar.
    const qreal status = std::round(px * 1.9);
    // The terminal panel is either 30% of the client height or absent. The editor's height loses
    // the tabs, the status bar and the panel.
    const qreal panel = r.Percent(60) ? std::round(client.height() * 0.3) : 0;
    const QRectF editor(
        left, client.top() + tabs, client.right() - left, client.height() - tabs - status - panel);
    p.fillRect(editor, theme.Code);
    const QFont mono = canvas.Mono();
    const qreal lineHeight = std::round(QFontMetricsF(mono).height() * 1.35);
    // The gutter is wide enough for four digits plus one font pixel.
    const qreal gutter = canvas.Advance(mono, QStringLiteral("0000")) + px;
    y = editor.top() + lineHeight;
    int number = 1;
    for (const QList<TTextRun> &line : FileLines(r, file, theme)) {
        // number counts only the lines drawn. Lines past the editor's bottom are dropped along
        // with their numbers.
        if (y > editor.bottom() - px)
            break;
        canvas.TextRight({editor.left() + gutter - px * 0.5, y}, QString::number(number++), mono,
            theme.CodeGutter);
        if (!line.isEmpty())
            canvas.Runs({editor.left() + gutter + px, y}, line, mono, theme.CodeText);
        y += lineHeight;
    }
    // The panel sits directly under the editor, and the status bar goes under both.
    if (panel > 0)
        Panel(canvas, r, QRectF(left, editor.bottom(), editor.width(), panel));
    const QRectF bar(client.left(), editor.bottom() + panel, client.width(), status);
    p.fillRect(bar, theme.Accent);
    const QFont small = canvas.Font(0.85);
    const qreal baseline = canvas.Baseline(small, bar.top(), status);
    canvas.Text({bar.left() + 12, baseline}, QStringLiteral("main"), small, theme.AccentText);
    // After the loop, number is one past the last line shown. The "Ln" value is therefore drawn
    // from 1 up to that count.
    canvas.TextRight({bar.right() - 12, baseline},
        QStringLiteral("Ln %1, Col %2    UTF-8    LF    %3")
            .arg(r.Between(1, number))
            .arg(r.Between(1, 40))
            .arg(file.Language),
        small, theme.AccentText);
}

} // namespace Scenes
