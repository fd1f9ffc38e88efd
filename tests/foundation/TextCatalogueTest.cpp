// SPDX-License-Identifier: MIT
#include "foundation/TextCatalogue.h"
#include "foundation/KeyCode.h"
#include "foundation/TextCataloguePairs.h"
#include "foundation/TranslationEngine.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Maps the exact texts "Cancel" and "OK", ignores the key, and returns every other text unchanged,
// so untranslated pairs keep their English.
QString German(const QString &english, const QString &)
{
    if (english == QStringLiteral("Cancel"))
        return QStringLiteral("Abbrechen");
    if (english == QStringLiteral("OK"))
        return QStringLiteral("Gut");
    return english;
}

class TextCatalogueTest : public ::testing::Test
{
protected:
    // The catalogue and the language are process-wide. This puts back plain English and the
    // program's own translator, so a test translator does not carry over into later tests.
    void TearDown() override
    {
        InitTranslations({});
        BuildTextCatalogue(TranslateCatalogueEntry);
    }
};

TEST_F(TextCatalogueTest, PairsAreDistinctAndNameNoWindowsProduct)
{
    QSet<QString> texts;
    QSet<QString> keys;
    // A repeated English text or key fails at its second occurrence, because both sets are filled
    // only after the checks.
    for (const TTextCataloguePair &pair : TextCataloguePairs()) {
        const QString english = QString::fromUtf8(pair.English);
        EXPECT_FALSE(texts.contains(english)) << pair.English;
        EXPECT_FALSE(keys.contains(QString::fromLatin1(pair.Key))) << pair.Key;
        // Every key must start with "ui-".
        EXPECT_TRUE(QString::fromLatin1(pair.Key).startsWith(QStringLiteral("ui-"))) << pair.Key;
        // The keys keep the shared list's wording; the texts say what the Linux program does.
        EXPECT_FALSE(english.contains(QStringLiteral("Windows"))) << pair.English;
        texts.insert(english);
        keys.insert(QString::fromLatin1(pair.Key));
    }
}

TEST_F(TextCatalogueTest, TheTranslatorGetsEveryPair)
{
    QList<QPair<QString, QString>> calls;
    // The recorded calls must equal the pair list in count and in order, with English text first
    // and key second. So BuildTextCatalogue calls the translator once for each pair.
    BuildTextCatalogue([&](const QString &english, const QString &key) {
        calls.append({english, key});
        return english;
    });
    QList<QPair<QString, QString>> expected;
    for (const TTextCataloguePair &pair : TextCataloguePairs())
        expected.append({QString::fromUtf8(pair.English), QString::fromLatin1(pair.Key)});
    EXPECT_EQ(calls, expected);
}

struct TTextCase
{
    const char *Text;
    const char *Expected;
};

class TranslateTextTest : public TextCatalogueTest, public ::testing::WithParamInterface<TTextCase>
{
};

// TranslateText trims the text, looks up the exact, case-sensitive remainder and puts the cut
// leading and trailing characters back. For example "  Cancel\r\n" becomes "  Abbrechen\r\n".
// "cancel", "Cancel." and texts without a pair come back unchanged, as do empty and
// whitespace-only input.
TEST_P(TranslateTextTest, TranslatesTheTrimmedTextAndKeepsItsSurroundings)
{
    BuildTextCatalogue(German);
    EXPECT_EQ(
        TranslateText(QString::fromUtf8(GetParam().Text)), QString::fromUtf8(GetParam().Expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, TranslateTextTest,
    ::testing::Values(TTextCase {"Cancel", "Abbrechen"},
        TTextCase {"  Cancel\r\n", "  Abbrechen\r\n"}, TTextCase {"\tOK\x01", "\tGut\x01"},
        TTextCase {"cancel", "cancel"}, TTextCase {"Cancel.", "Cancel."},
        // One of the companion suite's texts: not in this program's set.
        TTextCase {"Apply", "Apply"}, TTextCase {"", ""}, TTextCase {" \t\r\n", " \t\r\n"}));

TEST_F(TextCatalogueTest, RebuildingReplacesTheWholeCatalogue)
{
    BuildTextCatalogue(German);
    ASSERT_EQ(TranslateText(QStringLiteral("Cancel")), QStringLiteral("Abbrechen"));
    // The second build keeps nothing from the first: "Cancel" is back to English, because this
    // translator leaves it unchanged.
    BuildTextCatalogue([](const QString &english, const QString &) {
        return english == QStringLiteral("OK") ? QStringLiteral("D'accord") : english;
    });
    EXPECT_EQ(TranslateText(QStringLiteral("Cancel")), QStringLiteral("Cancel"));
    EXPECT_EQ(TranslateText(QStringLiteral("OK")), QStringLiteral("D'accord"));
}

TEST_F(TextCatalogueTest, InEnglishEveryTextMapsToItself)
{
    // With no inputs the language is English, and the program's translator must then give back
    // each pair's own English text.
    InitTranslations({});
    ASSERT_EQ(CurrentLanguageName(), QStringLiteral("English"));
    BuildTextCatalogue(TranslateCatalogueEntry);
    for (const TTextCataloguePair &pair : TextCataloguePairs())
        EXPECT_EQ(TranslateText(QString::fromUtf8(pair.English)), QString::fromUtf8(pair.English));
}

TEST_F(TextCatalogueTest, TheProgramsTranslatorUsesTheCurrentLanguage)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString suite = temp.path() + QStringLiteral("/");
    ASSERT_TRUE(QDir().mkpath(suite + QStringLiteral("Translations")));
    // The file holds 12 entries because a language file needs more than ten to register. The key
    // "ui-windows-ocr-failed" stands for the English text "OCR failed.".
    QByteArray text = "[Custom_Strings_Capturo]\n";
    text += KeyCode(QStringLiteral("ui-cancel")).toUtf8() + "=Abbrechen\n";
    text += KeyCode(QStringLiteral("ui-windows-ocr-failed")).toUtf8() + "=OCR fehlgeschlagen.\n";
    for (int i = 0; i < 10; ++i)
        text += KeyCode(QStringLiteral("filler-%1").arg(i)).toUtf8() + "=Filler\n";
    QFile file(suite + QStringLiteral("Translations/German.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();

    TTranslationInputs inputs;
    inputs.OVAppDir = suite;
    inputs.StoredLanguage = QStringLiteral("German");
    InitTranslations(inputs);
    BuildTextCatalogue(TranslateCatalogueEntry);
    // The trailing space survives the lookup. "Error" has no entry in the file and stays English.
    EXPECT_EQ(TranslateText(QStringLiteral("Cancel ")), QStringLiteral("Abbrechen "));
    EXPECT_EQ(TranslateText(QStringLiteral("OCR failed.")), QStringLiteral("OCR fehlgeschlagen."));
    EXPECT_EQ(TranslateText(QStringLiteral("Error")), QStringLiteral("Error"));
}

TEST_F(TextCatalogueTest, WorkersTranslateWhileTheCatalogueIsRebuilt)
{
    BuildTextCatalogue(German);
    // The workers keep translating for the whole run of rebuilds. Any result other than the two
    // full translations would show that a reader saw a catalogue between builds.
    std::atomic<bool> rebuilding = true;
    std::atomic<int> wrong = 0;
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i)
        workers.emplace_back([&] {
            do {
                const QString text = TranslateText(QStringLiteral(" Cancel"));
                if (text != QStringLiteral(" Abbrechen") && text != QStringLiteral(" Annuler"))
                    ++wrong;
            } while (rebuilding);
        });
    const TTextTranslator french = [](const QString &english, const QString &) {
        return english == QStringLiteral("Cancel") ? QStringLiteral("Annuler") : english;
    };
    // Odd passes build the German catalogue and even passes the French one, 500 rebuilds in all
    // while the workers read.
    for (int i = 0; i < 500; ++i)
        BuildTextCatalogue(i % 2 ? TTextTranslator(German) : french);
    rebuilding = false;
    for (std::thread &worker : workers)
        worker.join();
    EXPECT_EQ(wrong, 0);
}

} // namespace
