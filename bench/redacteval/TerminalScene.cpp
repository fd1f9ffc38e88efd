// SPDX-License-Identifier: MIT
// A terminal session: commands and their output in a monospaced font, with secrets in
// environment files, exported variables, command output and HTTP answers.
#include "redacteval/Scenes.h"
#include "redacteval/UiParts.h"

#include <cmath>

namespace Scenes {

namespace {

// One line of output: runs in the terminal's text colour unless they carry their own.
using TLine = QList<TTextRun>;

// Lays out terminal text from the top of the area downwards. FY holds the baseline of the next
// line. Every drawing method checks Room first and returns without drawing once the area is full,
// so a block may try to write more lines than fit. All blocks share this writer's random source
// and its prompt identity.
class TTerminalWriter
{
public:
    // The line height is the font height times 1.3, rounded: 15 gives 19.5, which rounds to 20. FY
    // starts one line height below the top because it is a baseline, not a top edge. User, host
    // and folder are picked once here, so every prompt in the session shows the same ones.
    TTerminalWriter(TSceneCanvas &canvas, TEvalRandom &r, const QRectF &area)
        : FCanvas(canvas)
        , FRandom(r)
        , FArea(area)
        , FFont(canvas.Mono())
        , FLineHeight(std::round(QFontMetricsF(FFont).height() * 1.3))
        , FY(area.top() + FLineHeight)
        , FUser(SampleText::FirstName(r).toLower())
        , FHost(r.Pick({"laptop", "devbox", "thinkpad", "workstation"}))
        , FFolder(r.Pick({"~/projects/api", "~/src/shop", "~", "~/work/infra", "/srv/app"}))
    {
    }

    bool Room(int lines = 1) const
    {
        // A line fits while its baseline stays at or above the bottom minus one line height.
        // Example: top 0, bottom 200, line height 20, FY 100. Room(1) checks 100 <= 180, which is
        // true. Room(6) checks 100 + 100 = 200 <= 180, which is false.
        return FY + (lines - 1) * FLineHeight <= FArea.bottom() - FLineHeight;
    }

    // Draws at the current baseline with TerminalText as the default colour, then moves FY down.
    // When there is no room, the line is dropped and FY stays where it is.
    void Line(const TLine &runs)
    {
        if (!Room())
            return;
        FCanvas.Runs({FArea.left(), FY}, runs, FFont, FCanvas.Theme().TerminalText);
        FY += FLineHeight;
    }

    // A prompt and the command typed after it.
    void Command(const TLine &command)
    {
        const TTheme &theme = FCanvas.Theme();
        // The prompt reads user@host:folder$ and is built from coloured pieces. Cursor measures
        // the same text as one plain string to place its caret, so any change here must be matched
        // there.
        TLine runs = {Words(FUser + QLatin1Char('@') + FHost, theme.TerminalPrompt),
            Glued(Words(QStringLiteral(":"), theme.TerminalText)),
            Glued(Words(FFolder, theme.Accent)),
            Glued(Words(QStringLiteral("$"), theme.TerminalText))};
        // The command's runs follow the prompt, so Command({}) draws a bare prompt.
        runs += command;
        Line(runs);
    }

    // Columns at fixed character positions, as `ls -l` and `docker ps` align them.
    void Columns(const QList<std::pair<int, TTextRun>> &cells)
    {
        if (!Room())
            return;
        // The cell width is the advance of "M" in the monospaced font. Column numbers count
        // characters, not pixels: column 15 with an 8 px cell starts 120 px from the left edge.
        const qreal cell = FCanvas.Advance(FFont, QStringLiteral("M"));
        for (const auto &[column, run] : cells)
            FCanvas.Runs(
                {FArea.left() + column * cell, FY}, {run}, FFont, FCanvas.Theme().TerminalText);
        FY += FLineHeight;
    }

    void Cursor()
    {
        if (!Room())
            return;
        // Command({}) draws the empty prompt and moves FY past it. That is why the caret rectangle
        // below subtracts one line height to get back onto the prompt line.
        Command({});
        // Measures the prompt including the space after the dollar sign, so the caret sits one
        // character after it.
        const qreal x = FArea.left()
            + FCanvas.Advance(FFont,
                FUser + QLatin1Char('@') + FHost + QLatin1Char(':') + FFolder
                    + QStringLiteral("$ "));
        const QFontMetricsF metrics(FFont);
        // The caret is one average character wide and one font height tall, with its top at that
        // line's baseline minus the ascent.
        FCanvas.Painter().fillRect(QRectF(x, FY - FLineHeight - metrics.ascent(),
                                       metrics.averageCharWidth(), metrics.height()),
            FCanvas.Theme().TerminalText);
    }

    // These accessors let the free block functions draw from the writer's generator and reuse its
    // login name.
    TEvalRandom &Random() { return FRandom; }
    const QString &User() const { return FUser; }

private:
    TSceneCanvas &FCanvas;
    TEvalRandom &FRandom;
    QRectF FArea;
    QFont FFont;
    qreal FLineHeight;
    qreal FY;
    QString FUser, FHost, FFolder;
};

void EnvironmentFile(TTerminalWriter &t)
{
    TEvalRandom &r = t.Random();
    t.Command({Words(QStringLiteral("cat .env"))});
    t.Line({Words(QStringLiteral("NODE_ENV=production"))});
    t.Line({Words(QStringLiteral("PORT=") + QString::number(r.Between(3000, 9000)))});
    // The secrets get consecutive indices starting at a random offset. For example, first 4 with n
    // 3 asks ConfigSecret for indices 4, 5 and 6.
    const int first = r.Between(0, 5);
    for (int i = 0, n = r.Between(2, 3); i < n; ++i)
        t.Line(LabelledRuns(SampleText::ConfigSecret(r, 0, first + i), QStringLiteral("labelled")));
    t.Line({Words(QStringLiteral("LOG_LEVEL=info"))});
}

void ExportKey(TTerminalWriter &t)
{
    TEvalRandom &r = t.Random();
    // The key value is its own Secret run, glued right after "API_KEY=", while the variable name
    // stays an ordinary Words run.
    t.Command({Words(QStringLiteral("export")), Words(QStringLiteral("API_KEY=")),
        Glued(Secret(QStringLiteral("labelled"), QStringLiteral("sk_live_") + r.Code(24, true)))});
    t.Command({Words(QStringLiteral("./deploy.sh --region eu-west"))});
    t.Line({Words(QStringLiteral("Deploying build to eu-west ..."))});
    t.Line({Words(QStringLiteral("Uploaded 14 files in 3.2 s"))});
}

void Containers(TTerminalWriter &t)
{
    TEvalRandom &r = t.Random();
    t.Command({Words(QStringLiteral("docker ps"))});
    // These header positions (0, 15, 35, 52) must match the cell positions of the rows below, or
    // the columns drift apart.
    t.Columns({{0, Words(QStringLiteral("CONTAINER ID"))}, {15, Words(QStringLiteral("IMAGE"))},
        {35, Words(QStringLiteral("STATUS"))}, {52, Words(QStringLiteral("NAMES"))}});
    const QStringList images = {QStringLiteral("postgres:16"), QStringLiteral("redis:7"),
        QStringLiteral("nginx:latest"), QStringLiteral("shop-api:dev")};
    // n is at most 4, the size of images, so images[i] stays in range.
    for (int i = 0, n = r.Between(2, 4); i < n; ++i) {
        // The name column is derived from the image: "shop-api:dev" becomes "shop-api", then
        // "shop", giving "app_shop_1". "postgres:16" gives "app_postgres_1".
        t.Columns({{0, Secret(QStringLiteral("code"), r.Code(12, true))}, {15, Words(images[i])},
            {35, Words(QStringLiteral("Up %1 hours").arg(r.Between(2, 40)))},
            {52,
                Words(QStringLiteral("app_%1_1")
                          .arg(images[i]
                                   .section(QLatin1Char(':'), 0, 0)
                                   .section(QLatin1Char('-'), 0, 0)))}});
    }
}

void Listing(TTerminalWriter &t)
{
    TEvalRandom &r = t.Random();
    t.Command({Words(QStringLiteral("ls -l"))});
    t.Line({Words(QStringLiteral("total ") + QString::number(r.Between(20, 90)))});
    for (int i = 0, n = r.Between(3, 6); i < n; ++i) {
        t.Columns({{0, Words(r.Pick({"-rw-r--r--", "drwxr-xr-x", "-rwxr-xr-x"}))},
            {11, Words(QStringLiteral("1"))}, {13, Words(t.User())}, {22, Words(t.User())},
            {31, Words(QString::number(r.Between(120, 98000)))},
            {38,
                Words(QStringLiteral("%1 %2")
                          .arg(r.Pick({"Mar", "Apr", "May"}))
                          .arg(r.Between(1, 28), 2))},
            {45, Words(SampleText::Time(r).left(5))}, {52, Words(SampleText::FileName(r))}});
    }
}

void SerialNumber(TTerminalWriter &t)
{
    TEvalRandom &r = t.Random();
    t.Command({Words(QStringLiteral("sudo dmidecode -s system-serial-number"))});
    t.Line({Secret(QStringLiteral("code"), r.Code(r.Between(8, 12)))});
    t.Command({Words(QStringLiteral("cat /sys/class/dmi/id/product_name"))});
    t.Line(
        {Words(r.Pick({"ThinkPad T14 Gen 3", "XPS 13 Plus", "Latitude 7440", "OptiPlex Micro"}))});
}

void HttpRequest(TTerminalWriter &t)
{
    TEvalRandom &r = t.Random();
    // The bearer token sits in its own Secret run between the header text and the glued closing
    // quote, so the quotes stay outside the secret run.
    t.Command({Words(QStringLiteral("curl -s https://api.example.com/v1/me -H")),
        Words(QStringLiteral("\"Authorization: Bearer")),
        Secret(QStringLiteral("code"), r.Code(r.Between(32, 40), true)),
        Glued(Words(QStringLiteral("\"")))});
    // The same first and last names feed both the name field and the email, so the response agrees
    // with itself.
    const QString first = SampleText::FirstName(r), last = SampleText::LastName(r);
    t.Line({Words(QStringLiteral("{\"id\": %1, \"name\": \"%2 %3\",")
                      .arg(r.Between(10, 999))
                      .arg(first, last))});
    t.Line({Words(QStringLiteral(" \"email\": \"")),
        Glued(Secret(QStringLiteral("email"), SampleText::Email(r, first, last))),
        Glued(Words(QStringLiteral("\",")))});
    t.Line({Words(
        QStringLiteral(" \"plan\": \"team\", \"created\": \"%1\"}").arg(SampleText::Date(r)))});
}

void CreateUser(TTerminalWriter &t)
{
    TEvalRandom &r = t.Random();
    t.Command({Words(QStringLiteral("python3 manage.py createsuperuser"))});
    t.Line({Words(QStringLiteral("Username:")),
        Secret(QStringLiteral("labelled"), r.Pick({"admin", "root", "deploy"}))});
    t.Line({Words(QStringLiteral("Email address:")),
        Secret(QStringLiteral("email"), SampleText::Email(r))});
    t.Line({Words(QStringLiteral("Password:"))});
    t.Line({Words(QStringLiteral("Password (again):"))});
    t.Line({Words(QStringLiteral("Superuser created successfully."))});
}

void Ping(TTerminalWriter &t)
{
    TEvalRandom &r = t.Random();
    t.Command({Words(QStringLiteral("ping -c 3 example.org"))});
    // One address is built here and reused in the header line and in all three replies.
    const QString address
        = QStringLiteral("93.184.%1.%2").arg(r.Between(200, 230)).arg(r.Between(2, 60));
    t.Line({Words(QStringLiteral("PING example.org (%1) 56(84) bytes of data.").arg(address))});
    for (int i = 1; i <= 3; ++i)
        t.Line({Words(QStringLiteral("64 bytes from %1: icmp_seq=%2 ttl=56 time=%3.%4 ms")
                          .arg(address)
                          .arg(i)
                          .arg(r.Between(9, 40))
                          .arg(r.Between(0, 9)))});
}

void Status(TTerminalWriter &t)
{
    TEvalRandom &r = t.Random();
    t.Command({Words(QStringLiteral("systemctl status nginx"))});
    t.Line({Words(QStringLiteral("● nginx.service - A high performance web server"))});
    t.Line({Words(
        QStringLiteral("     Loaded: loaded (/lib/systemd/system/nginx.service; enabled)"))});
    // Half the time "active (running)" gets its own colour. Otherwise a default-constructed QColor
    // is passed.
    t.Line({Words(QStringLiteral("     Active:")),
        Words(QStringLiteral("active (running)"),
            t.Random().Percent(50) ? QColor("#2ec27e") : QColor()),
        Words(QStringLiteral("since %1 %2; %3h ago")
                  .arg(SampleText::Date(r), SampleText::Time(r))
                  .arg(r.Between(1, 9)))});
    t.Line({Words(QStringLiteral("   Main PID: %1 (nginx)").arg(r.Between(300, 9999)))});
}

void Tokens(TTerminalWriter &t)
{
    TEvalRandom &r = t.Random();
    t.Command({Words(QStringLiteral("gh auth token"))});
    t.Line({Words(QStringLiteral("Your access token is")),
        Secret(QStringLiteral("labelled"), QStringLiteral("gho_") + r.Code(32, true))});
    t.Command({Words(QStringLiteral("npm install"))});
    t.Line({Words(
        QStringLiteral("added %1 packages in %2s").arg(r.Between(40, 900)).arg(r.Between(2, 40)))});
    t.Line({Words(QStringLiteral("found 0 vulnerabilities"))});
}

void GitStatus(TTerminalWriter &t)
{
    TEvalRandom &r = t.Random();
    t.Command({Words(QStringLiteral("git status"))});
    t.Line({Words(
        QStringLiteral("On branch ") + r.Pick({"main", "feature/search", "fix/login-page"}))});
    t.Line({Words(QStringLiteral("Changes not staged for commit:"))});
    // Each modified-file line carries its own colour instead of TerminalText.
    for (int i = 0, n = r.Between(1, 3); i < n; ++i)
        t.Line({Words(QStringLiteral("        modified:   src/")
                + r.Pick({"main.py", "views.py", "models.py", "search.py", "forms.py"}),
            QColor("#e01b24"))});
    t.Line({Words(QStringLiteral("no changes added to commit"))});
}

void Disks(TTerminalWriter &t)
{
    TEvalRandom &r = t.Random();
    t.Command({Words(QStringLiteral("df -h"))});
    t.Columns({{0, Words(QStringLiteral("Filesystem"))}, {16, Words(QStringLiteral("Size"))},
        {23, Words(QStringLiteral("Used"))}, {30, Words(QStringLiteral("Avail"))},
        {37, Words(QStringLiteral("Use%"))}, {43, Words(QStringLiteral("Mounted on"))}});
    const QList<std::pair<QString, QString>> disks
        = {{QStringLiteral("/dev/nvme0n1p2"), QStringLiteral("/")},
            {QStringLiteral("/dev/nvme0n1p1"), QStringLiteral("/boot/efi")},
            {QStringLiteral("tmpfs"), QStringLiteral("/run")}};
    for (const auto &[device, mount] : disks) {
        // size starts at 1, so the percentage below never divides by zero. Avail is size minus
        // used, and Use% truncates: size 3 with used 1 gives 33%.
        const int size = r.Between(1, 900);
        const int used = r.Between(0, size);
        t.Columns({{0, Words(device)}, {16, Words(QStringLiteral("%1G").arg(size))},
            {23, Words(QStringLiteral("%1G").arg(used))},
            {30, Words(QStringLiteral("%1G").arg(size - used))},
            {37, Words(QStringLiteral("%1%").arg(used * 100 / size))}, {43, Words(mount)}});
    }
}

void PaymentTest(TTerminalWriter &t)
{
    TEvalRandom &r = t.Random();
    t.Command({Words(QStringLiteral("python3 scripts/charge_test.py --amount ")
        + QString::number(r.Between(5, 90)))});
    // Card number, expiry and CVC are separate Secret runs, each with its own tag. Each comma is
    // glued to the value before it.
    t.Line({Words(QStringLiteral("Charging card")),
        Secret(QStringLiteral("card"), SampleText::CardNumber(r)),
        Glued(Words(QStringLiteral(","))), Words(QStringLiteral("exp")),
        Secret(QStringLiteral("card_expiry"), SampleText::ExpiryDate(r)),
        Glued(Words(QStringLiteral(","))), Words(QStringLiteral("cvc")),
        Secret(QStringLiteral("card_cvc"), SampleText::SecurityCode(r))});
    t.Line({Words(QStringLiteral("Charge succeeded in %1 ms").arg(r.Between(120, 900)))});
}

} // namespace

void Terminal(TSceneCanvas &canvas, TEvalRandom &r)
{
    // Desktop draws the wallpaper, top bar and window frame, then returns the area under the title
    // bar. That area is filled here with the terminal background.
    const QRectF client = UiParts::Desktop(canvas, r, QStringLiteral("Terminal"));
    const TTheme &theme = canvas.Theme();
    canvas.Painter().fillRect(client, theme.Terminal);
    // The text area is inset 12 px on the left and right and 8 px at the top and bottom.
    TTerminalWriter writer(canvas, r, client.adjusted(12, 8, -12, -8));
    using TBlock = void (*)(TTerminalWriter &);
    // Twelve blocks; adding PaymentTest half the time makes thirteen.
    QList<TBlock> blocks = {&EnvironmentFile, &ExportKey, &Containers, &Listing, &SerialNumber,
        &HttpRequest, &CreateUser, &Ping, &Status, &Tokens, &GitStatus, &Disks};
    if (r.Percent(50))
        blocks.append(&PaymentTest);
    // Each block once, in a shuffled order, until the window is full.
    for (qsizetype i = blocks.size() - 1; i > 0; --i)
        std::swap(blocks[i], blocks[r.Between(0, int(i))]);
    for (const TBlock block : blocks) {
        // A block starts only when six lines still fit. Some blocks are longer: Listing can need
        // eight lines. Line and Columns then drop the rows that no longer fit.
        if (!writer.Room(6))
            break;
        block(writer);
    }
    // Finishes with a bare prompt and caret, provided a line still fits.
    writer.Cursor();
}

} // namespace Scenes
