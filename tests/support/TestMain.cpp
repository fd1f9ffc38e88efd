// SPDX-License-Identifier: MIT
// The main() of every test executable: a QApplication on the offscreen platform (tests that need
// a real X server start their own, see XvfbSession), Qt's test mode, so that QStandardPaths
// never points into the real home folder, and a font configuration that knows DejaVu alone.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

constexpr char DejaVuFolder[] = "/usr/share/fonts/truetype/dejavu";

// Text metrics and pixels must not depend on the fonts a machine happens to have: with other
// families installed, "sans-serif" or an unknown family may resolve to something else and move
// every line of text. Fontconfig is pointed at a file that lists DejaVu's folder only, and a
// family it does not know (the offscreen platform's default font names none) falls back to
// DejaVu Sans rather than to whichever DejaVu face scores best, here and in the programs the
// tests start.
bool PinFontsToDejaVu(const QTemporaryDir &folder)
{
    const QString cache = folder.filePath(QStringLiteral("fontconfig-cache"));
    const QString path = folder.filePath(QStringLiteral("fonts.conf"));
    QFile file(path);
    if (!QDir().mkpath(cache) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QString text = QStringLiteral(R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>%1</dir>
  <cachedir>%2</cachedir>
  <alias><family>sans-serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias><family>serif</family><prefer><family>DejaVu Serif</family></prefer></alias>
  <alias><family>monospace</family><prefer><family>DejaVu Sans Mono</family></prefer></alias>
  <match target="pattern">
    <edit name="family" mode="append_last"><string>DejaVu Sans</string></edit>
  </match>
</fontconfig>
)")
                             .arg(QString::fromLatin1(DejaVuFolder), cache);
    if (file.write(text.toUtf8()) < 0 || !file.flush())
        return false;
    qputenv("FONTCONFIG_FILE", QFile::encodeName(path));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    const QTemporaryDir fontFolder;
    if (!QDir(QString::fromLatin1(DejaVuFolder)).exists() || !fontFolder.isValid()
        || !PinFontsToDejaVu(fontFolder)) {
        std::fprintf(stderr, "tests need the DejaVu fonts in %s (package fonts-dejavu-core)\n",
            DejaVuFolder);
        return 2;
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
