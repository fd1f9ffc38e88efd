// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Finds the texts a language has to translate: every Translate(English, Key) call whose two
// arguments are string literals, and the text catalogue's pairs. Used by capturo-lang and by the
// test that keeps the built-in English data complete.

struct TTranslationKey
{
    QString Key; // "Capturo.save"
    QString Name; // the part after the first "."
    QString English;
    QString Location; // "app/MainForm.cpp:176", or "catalogue"
};

struct TKeyScan
{
    QList<TTranslationKey> Keys; // one per name, sorted by name
    // Calls the scanner cannot read (a literal key with a computed English text), keys outside
    // "Capturo.", and names used with two different English texts.
    QStringList Problems;
};

// The Translate calls of one source text. FileName only labels locations and problems.
QList<TTranslationKey> ScanTranslateCalls(
    const QString &source, const QString &fileName, QStringList *problems);

// Every .cpp and .h file below SourceFolder, plus the catalogue pairs.
TKeyScan ScanTranslationKeys(const QString &sourceFolder);

// The same, from a list of keys found elsewhere: merges duplicates and reports conflicts.
TKeyScan MergeTranslationKeys(const QList<TTranslationKey> &keys, QStringList problems);

// The source folder this program was built from (its "src" folder).
QString BuiltSourceFolder();

// A complete English language file for Keys: the section header, then per key a comment line
// naming it and its "code=text" line. No empty lines: one would end the section.
QByteArray EnglishLanguageFile(const QList<TTranslationKey> &keys);
