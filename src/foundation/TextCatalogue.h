// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <functional>

// Translation of texts that are known only by their English wording (TextCataloguePairs): the
// message dialog's captions and buttons and the errors raised below the windows. The catalogue
// maps each English text to its translation in the current language and is rebuilt whenever the
// main window sets its texts.

// (English text, catalogue key) -> text in the current language.
using TTextTranslator = std::function<QString(const QString &english, const QString &key)>;

// This program's translator: Translate(English, "Capturo." + Key).
QString TranslateCatalogueEntry(const QString &english, const QString &key);

// Builds a new catalogue of the program's pairs through Translator and puts it in place of the
// old one in one exchange, so readers see either the old or the new catalogue, never a mix.
void BuildTextCatalogue(const TTextTranslator &translator);

// The translation of Text from the catalogue, or Text itself. Whitespace and control characters
// around the text stay around the translation ("  Cancel\r\n" -> "  Abbrechen\r\n"). Safe from
// any thread.
QString TranslateText(const QString &text);
