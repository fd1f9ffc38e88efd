// SPDX-License-Identifier: MIT
#include "support/WaylandDesktop.h"

#include "support/QtWait.h"

#include <QFile>

#include <sys/stat.h>

namespace {

// Bounds a part that hangs; a busy machine needs far less.
constexpr int StartTimeoutMs = 120000;

} // namespace

TWaylandDesktop::TWaylandDesktop()
{
    // The desktop's user writes here; the test reads.
    ::chmod(QFile::encodeName(FShared.path()).constData(), 01777);
    // Only the path is fixed here; Start hands it to the script with --env-file, and its appearing
    // is what Start waits for.
    FEnvFile = FShared.filePath(QStringLiteral("desktop.env"));
}

TWaylandDesktop::~TWaylandDesktop()
{
    // FDesktop stays null until Start, so a fixture that never started a desktop stops nothing.
    if (FDesktop && FDesktop->state() != QProcess::NotRunning) {
        FDesktop->terminate(); // the script ends everything it started
        // The script gets 30 s to stop its children; a kill reaches the script process alone.
        if (!FDesktop->waitForFinished(30000)) {
            FDesktop->kill();
            FDesktop->waitForFinished(5000);
        }
    }
}

QString TWaylandDesktop::Script(const QString &name) const
{
    // Scripts are taken from the source tree under CAPTURO_SOURCE_DIR.
    return QStringLiteral(CAPTURO_SOURCE_DIR "/scripts/") + name;
}

bool TWaylandDesktop::Start(QSize size, int scale, QSize secondSize, int secondScale)
{
    // Each Start replaces any desktop process made by an earlier one.
    FDesktop = std::make_unique<QProcess>();
    FDesktop->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    FDesktop->setStandardOutputFile(QProcess::nullDevice());
    // Size is passed as "WxH" (for example 1280x800), and the scale as an integer.
    QStringList arguments {QStringLiteral("--size"), QStringLiteral("%1x%2").arg(size.width()).arg(size.height()),
        QStringLiteral("--scale"), QString::number(scale), QStringLiteral("--env-file"), FEnvFile};
    // Options gathered by OfferGlobalShortcuts and ShowTray; this list is not cleared here.
    arguments << FOptions;
    // The first output's logical size is kept for TrayIconCentre.
    FSize = size;
    if (!secondSize.isEmpty())
        arguments << QStringLiteral("--second-output")
                  << QStringLiteral("%1x%2@%3").arg(secondSize.width()).arg(secondSize.height()).arg(secondScale);
    FDesktop->start(Script(QStringLiteral("wayland-desktop")), arguments);
    // The wait ends when the env file appears or when the script exits, so a desktop that fails at
    // once is reported without waiting out StartTimeoutMs.
    const bool ready = WaitUntil(
        [&] { return QFile::exists(FEnvFile) || FDesktop->state() == QProcess::NotRunning; }, StartTimeoutMs);
    // A timeout and a script that exited without writing the file both fail; the exit code in the
    // message means something only when the script has ended.
    if (!ready || !QFile::exists(FEnvFile)) {
        FError = QStringLiteral("the Wayland desktop did not get ready (scripts/wayland-desktop, exit %1)")
                     .arg(FDesktop->exitCode());
        return false;
    }
    return true;
}

QStringList TWaylandDesktop::Inside(
    const QString &program, const QStringList &arguments, const QStringList &environment, bool asDesktopUser) const
{
    // The env file's lines are shell `export`s; the user switch happens only when the test runs
    // as root, as the desktop itself does. What the test process set for itself (Qt's offscreen
    // plug-in, an X display) is not the desktop's.
    const QString shell = QStringLiteral(
        "set -e; unset QT_QPA_PLATFORM DISPLAY; . \"$1\"; shift; "
        "while [ \"$1\" != -- ]; do export \"$1\"; shift; done; shift; "
        "if [ \"$(id -u)\" = 0 ] && [ \"$SWITCH_USER\" = yes ]; then exec setpriv --reuid=\"$CAPTURO_WL_USER\" --regid=\"$CAPTURO_WL_USER\" "
        "--clear-groups -- \"$@\"; else exec \"$@\"; fi");
    // After the script, "inside" becomes $0 and the env file $1; the NAME=VALUE entries are
    // exported up to the "--" marker (so they override the env file), with SWITCH_USER always the
    // last; the rest is exec'd. Inside("grim", {"f.png"}, {"A=1"}, false) gives -c, shell, inside,
    // env file, A=1, SWITCH_USER=no, --, grim, f.png.
    return QStringList {QStringLiteral("-c"), shell, QStringLiteral("inside"), FEnvFile} + environment
        + QStringList {QStringLiteral("SWITCH_USER=") + (asDesktopUser ? QStringLiteral("yes") : QStringLiteral("no")),
            QStringLiteral("--"), program}
        + arguments;
}

std::unique_ptr<QProcess> TWaylandDesktop::Start(const QString &program, const QStringList &arguments,
    const QStringList &environment, QProcess::ProcessChannelMode channels) const
{
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(channels);
    // Takes Inside's default asDesktopUser (true) and returns without waiting for the start; the
    // caller checks the process.
    process->start(QStringLiteral("sh"), Inside(program, arguments, environment));
    return process;
}

int TWaylandDesktop::Run(const QString &program, const QStringList &arguments, int timeoutMs, bool asDesktopUser) const
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(QStringLiteral("sh"), Inside(program, arguments, {}, asDesktopUser));
    // The shell execs the program (through setpriv, which execs too), so killing this process
    // kills the program itself.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(5000);
        return -1;
    }
    // A crash gives -1 just as a timeout does, so callers that compare with 0 treat both as
    // failure.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

std::optional<QString> TWaylandDesktop::Output(
    const QString &program, const QStringList &arguments, bool asDesktopUser) const
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral("sh"), Inside(program, arguments, {}, asDesktopUser));
    // Output always allows 30 s, with no parameter to change it.
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(5000);
        return std::nullopt;
    }
    // A non-zero exit, a crash and a timeout all give nullopt alike.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    // Standard error goes to the test's own; only standard output is returned.
    return QString::fromUtf8(process.readAllStandardOutput());
}

QPoint TWaylandDesktop::TrayIconCentre() const
{
    // 12 pixels in from the first output's right edge and 15 down; a first output 1280 wide gives
    // (1268, 15).
    return QPoint(FSize.width() - 12, 15);
}

int TWaylandDesktop::PressShortcut(const QString &trigger) const
{
    // Root runs the stand-in's controls: the desktop's user may not read the source tree.
    const std::optional<QString> pressed
        = Output(Script(QStringLiteral("wayland-shortcuts-portal")), {QStringLiteral("press"), trigger}, false);
    bool isNumber = false;
    // The portal script prints the count, so "2\n" trims to 2; a failed run or any text that is
    // not a number gives -1.
    const int count = pressed ? pressed->trimmed().toInt(&isNumber) : -1;
    return isNumber ? count : -1;
}

bool TWaylandDesktop::HoldShortcut(const QString &trigger) const
{
    // Only success counts here; the printed output is dropped.
    return Output(Script(QStringLiteral("wayland-shortcuts-portal")), {QStringLiteral("hold"), trigger}, false)
        .has_value();
}

QStringList TWaylandDesktop::BoundShortcuts() const
{
    const std::optional<QString> listing
        = Output(Script(QStringLiteral("wayland-shortcuts-portal")), {QStringLiteral("bound")}, false);
    // A failed listing reads as empty text, so the list comes back empty.
    QStringList bound;
    // "SESSION ID TRIGGER": a shortcut left without a trigger has none.
    for (const QString &line : listing.value_or(QString()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        // Lines with any other number of words, such as a shortcut without a trigger, are skipped,
        // and the session word is dropped: "s1 shot CTRL+ALT+a" becomes "shot CTRL+ALT+a".
        if (words.size() == 3)
            bound << words[1] + u' ' + words[2];
    }
    return bound;
}

namespace {

// Exits 0 when a visible window of the sway tree matches: by app id and full screen, or by the
// beginning of its title.
const char *const TreeCheck = "import json, subprocess, sys\n"
                              "tree = json.loads(subprocess.check_output(['swaymsg', '-t', 'get_tree']))\n"
                              "def walk(node):\n"
                              "    yield node\n"
                              "    for child in node.get('nodes', []) + node.get('floating_nodes', []):\n"
                              "        yield from walk(child)\n"
                              "kind, value = sys.argv[1], sys.argv[2]\n"
                              "def matches(n):\n"
                              "    if kind == 'fullscreen':\n"
                              "        return value in (n.get('app_id') or '') and n.get('fullscreen_mode') == 1\n"
                              "    return n.get('type') in ('con', 'floating_con') and (n.get('name') or '').startswith(value)\n"
                              "sys.exit(0 if any(matches(n) and n.get('visible') for n in walk(tree)) else 1)\n";

} // namespace

// Run's default runs the check as the desktop's user, within the desktop's environment.
bool TWaylandDesktop::FullScreenWindowShows(const QString &appId) const
{
    // Debian's python: the test's PATH may lead to one the desktop's user cannot run.
    return Run(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral("-c"), QString::fromLatin1(TreeCheck), QStringLiteral("fullscreen"), appId})
        == 0;
}

bool TWaylandDesktop::WaitForFullScreenWindow(const QString &appId, int timeoutMs) const
{
    // Each poll starts a Python process; WaitUntil runs the Qt event loop between polls.
    return WaitUntil([&] { return FullScreenWindowShows(appId); }, timeoutMs);
}

bool TWaylandDesktop::WaitForWindowTitled(const QString &title, int timeoutMs) const
{
    return WaitUntil(
        [&] {
            // The same script in title mode compares a prefix of the name of con and floating_con
            // nodes only.
            return Run(QStringLiteral("/usr/bin/python3"),
                       {QStringLiteral("-c"), QString::fromLatin1(TreeCheck), QStringLiteral("title"), title})
                == 0;
        },
        timeoutMs);
}

QImage TWaylandDesktop::Screen() const
{
    const QString file = FShared.filePath(QStringLiteral("screen.png"));
    // Removing the old file first means a failed grim cannot leave an earlier picture to be read.
    QFile::remove(file);
    // grim runs as the test's own user; a failure or timeout gives a null QImage.
    if (Run(QStringLiteral("grim"), {file}, 30000, false) != 0)
        return {};
    return QImage(file);
}

bool TWaylandDesktop::Drag(QPoint from, QPoint to, int output) const
{
    // The script's arguments are --output N, then x1 y1 x2 y2.
    return Run(Script(QStringLiteral("wayland-drag")),
               {QStringLiteral("--output"), QString::number(output), QString::number(from.x()),
                   QString::number(from.y()), QString::number(to.x()), QString::number(to.y())},
               30000, false)
        == 0;
}

bool TWaylandDesktop::Keys(const QStringList &keys) const
{
    // The key names are passed to the script unchanged.
    return Run(Script(QStringLiteral("wayland-keys")), keys, 30000, false) == 0;
}

QString TWaylandDesktop::Variable(const QString &name) const
{
    QProcess shell;
    // The env file is sourced in a plain sh on top of the test's own environment, with no user
    // switch; "variable" becomes $0.
    shell.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral(". \"$1\"; printenv \"$2\""),
                                          QStringLiteral("variable"), FEnvFile, name});
    shell.waitForFinished(10000);
    // An unset name or a failed shell gives an empty string.
    return QString::fromLocal8Bit(shell.readAllStandardOutput()).trimmed();
}

QImage TWaylandDesktop::Wallpaper() const
{
    // An empty variable gives a null picture.
    return QImage(Variable(QStringLiteral("CAPTURO_WL_WALLPAPER")));
}
