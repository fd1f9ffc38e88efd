// SPDX-License-Identifier: MIT
#pragma once

#include "foundation/KeyCode.h"
#include "foundation/TranslationEngine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The languages a companion suite would bring in its Translations folder, registered beside the
// built-in English for as long as it exists: German (which translates the free-size tile's
// caption and "Settings") and Chinese Traditional. Afterwards the registry holds the built-in data
// alone again.
class TSuiteLanguages
{
public:
    static inline const QString GermanFreeSize = QStringLiteral("Bildschirmfoto freier Größe");
    static inline const QString GermanSettings = QStringLiteral("Einstellungen");

    TSuiteLanguages()
    {
        EXPECT_TRUE(FFolder.isValid());
        const QString translations = FFolder.path() + QStringLiteral("/Translations/");
        EXPECT_TRUE(QDir().mkpath(translations));
        Write(translations + QStringLiteral("German.txt"), GermanFreeSize, GermanSettings);
        Write(translations + QStringLiteral("Chinese_Traditional.txt"), QStringLiteral("自由尺寸"),
            QStringLiteral("設定"));
        TTranslationInputs inputs;
        inputs.OVAppDir = FFolder.path() + u'/';
        InitTranslations(inputs);
    }
    ~TSuiteLanguages() { InitTranslations({}); }
    TSuiteLanguages(const TSuiteLanguages &) = delete;
    TSuiteLanguages &operator=(const TSuiteLanguages &) = delete;

private:
    // A language file registers with more than ten entries: two real keys and fillers.
    static void Write(const QString &path, const QString &freeSize, const QString &settings)
    {
        QByteArray text = "[Custom_Strings_Capturo]\n";
        text += KeyCode(QStringLiteral("free-size")).toUtf8() + '=' + freeSize.toUtf8() + '\n';
        text += KeyCode(QStringLiteral("settings")).toUtf8() + '=' + settings.toUtf8() + '\n';
        for (int i = 0; i < 11; ++i)
            text += KeyCode(QStringLiteral("filler-%1").arg(i)).toUtf8() + "=Filler\n";
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(text), text.size());
    }

    QTemporaryDir FFolder;
};
