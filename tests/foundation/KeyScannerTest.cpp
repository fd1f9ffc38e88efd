// SPDX-License-Identifier: MIT
#include "foundation/tools/KeyScanner.h"
#include "foundation/BuiltInLanguages.h"
#include "foundation/KeyCode.h"
#include "foundation/LanguageFile.h"
#include "foundation/TranslationEngine.h"

#include <QHash>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// How clang-format and people write the calls, and what merely looks like one.
const char *const Fixture = R"cpp(
#include "foundation/Translate.h"
QString Translate(const QString &english, const QString &key, const QStringList &arguments);

void Show()
{
    MessageDialog(Translate(QStringLiteral("Unable to send the image to the running Capturo. "
                                           "Close it and try again."),
                      QStringLiteral("Capturo.forward-failed")),
        mtError);
    Translate("Plain \"quoted\" text\tand tab",
        "Capturo.plain");
    Translate(u"Wide " u8"mixed", u"Capturo.wide"_s, {QString::number(1'000)});
    Translate(QString::fromUtf8("Qualified"), QLatin1String("Capturo.qualified"));
    Translate(R"x(Raw "text")x", QStringLiteral("Capturo.raw"));
    Translate(QStringLiteral("Caf\u00e9 \x41"), QStringLiteral("Capturo.escapes"));
    // Translate(QStringLiteral("Commented"), QStringLiteral("Capturo.commented"));
    /* Translate(QStringLiteral("Block"), QStringLiteral("Capturo.block")); */
    const char *text = "Translate(\"InString\", \"Capturo.in-string\")";
    UI_Translate(QStringLiteral("German"));
    window->Translate(QStringLiteral("Member"), QStringLiteral("Capturo.member"));
    Translate(english, QStringLiteral("Capturo.") + key);
    Translate(QStringLiteral("Plain \"quoted\" text\tand tab"), QStringLiteral("Capturo.plain"));
}
)cpp";

TEST(KeyScannerTest, FindsLiteralCallsInEveryShape)
{
    QStringList problems;
    const QList<TTranslationKey> keys
        = ScanTranslateCalls(QString::fromUtf8(Fixture), QStringLiteral("fixture.cpp"), &problems);
    QHash<QString, QString> found;
    for (const TTranslationKey &key : keys)
        found.insert(key.Key, key.English);
    const QHash<QString, QString> expected = {
        {QStringLiteral("Capturo.forward-failed"),
            QStringLiteral(
                "Unable to send the image to the running Capturo. Close it and try again.")},
        {QStringLiteral("Capturo.plain"), QStringLiteral("Plain \"quoted\" text\tand tab")},
        {QStringLiteral("Capturo.wide"), QStringLiteral("Wide mixed")},
        {QStringLiteral("Capturo.qualified"), QStringLiteral("Qualified")},
        {QStringLiteral("Capturo.raw"), QStringLiteral("Raw \"text\"")},
        {QStringLiteral("Capturo.escapes"), QStringLiteral("Café A")},
    };
    EXPECT_EQ(found, expected);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    ASSERT_FALSE(keys.isEmpty());
    EXPECT_EQ(keys.first().Location, QStringLiteral("fixture.cpp:7"));
}

TEST(KeyScannerTest, ReportsWhatItCannotUse)
{
    const QString source = QStringLiteral(R"cpp(
        Translate(text, QStringLiteral("Capturo.computed"));
        Translate(QStringLiteral("Keyless"), key);
        Translate(QStringLiteral("Foreign"), QStringLiteral("Other.key"));
        Translate(QStringLiteral("First"), QStringLiteral("Capturo.same"));
        Translate(QStringLiteral("Second"), QStringLiteral("Capturo.SAME"));
        Translate(QStringLiteral("Ends with a space "), QStringLiteral("Capturo.space"));
    )cpp");
    QStringList problems;
    const QList<TTranslationKey> keys
        = ScanTranslateCalls(source, QStringLiteral("bad.cpp"), &problems);
    // MergeTranslationKeys is given the scan's problems, and its result must report each of the
    // five.
    const TKeyScan scan = MergeTranslationKeys(keys, problems);
    const QString report = scan.Problems.join(u'\n');
    EXPECT_EQ(scan.Problems.size(), 5) << report.toStdString();
    for (const char *part :
        {"bad.cpp:2", "bad.cpp:3", "Other.key", "Capturo.SAME", "Capturo.space"})
        EXPECT_TRUE(report.contains(QString::fromLatin1(part))) << part;
}

// The built-in English data is what English users read, so it must hold every key of the code
// with the code's own wording. After adding or changing a text, regenerate it:
//   scripts/lang-keys english > data/lang/English.txt
TEST(KeyScannerTest, BuiltInEnglishMatchesTheCode)
{
    // Scans the program's real sources, not a fixture, so this test fails whenever code and
    // built-in English drift apart.
    const TKeyScan scan = ScanTranslationKeys(BuiltSourceFolder());
    EXPECT_TRUE(scan.Problems.isEmpty()) << scan.Problems.join(u'\n').toStdString();
    QSet<QString> keys;
    for (const TTranslationKey &key : scan.Keys)
        keys.insert(key.Key);
    for (const char *key :
        {"Capturo.open-image-failed", "Capturo.settings-file-write-failed", "Capturo.ui-cancel"})
        EXPECT_TRUE(keys.contains(QString::fromLatin1(key))) << key;

    // The English entry is found by its Name; a missing one stops the test at the ASSERT below.
    int english = -1;
    for (int i = 0; i < BuiltInLanguageCount; ++i)
        if (QLatin1String(BuiltInLanguages[i].Name) == QLatin1String("english"))
            english = i;
    ASSERT_GE(english, 0);
    QHash<QString, QString> table;
    const QStringList lines = BuiltInLanguageLines(english);
    // The first line is skipped and not parsed as an entry; every other line splits at its first
    // '=' into code and English, and equals >= 1 rejects lines with no '=' or an empty code.
    for (const QString &line : lines.mid(1)) {
        const qsizetype equals = line.indexOf(u'=');
        ASSERT_GE(equals, 1) << line.toStdString();
        EXPECT_FALSE(table.contains(line.left(equals))) << "twice: " << line.toStdString();
        table.insert(line.left(equals), line.mid(equals + 1));
    }

    QSet<QString> codes;
    // Every key must hash to its own code and find its exact English under it; the loop after this
    // one checks the reverse, so an entry no key produces is reported as stale.
    for (const TTranslationKey &key : scan.Keys) {
        const QString code = KeyCode(key.Name);
        EXPECT_FALSE(codes.contains(code)) << "shared code: " << key.Key.toStdString();
        codes.insert(code);
        EXPECT_EQ(table.value(code).toStdString(), key.English.toStdString())
            << key.Key.toStdString() << " at " << key.Location.toStdString();
    }
    for (auto it = table.constBegin(); it != table.constEnd(); ++it)
        EXPECT_TRUE(codes.contains(it.key())) << "stale: " << it.key().toStdString();
}

} // namespace
