// SPDX-License-Identifier: MIT
#pragma once

#include "recognition/RedactRules.h"
#include "recognition/RedactSpans.h"

#include <QStringView>

// What screens show and the exact rules do not know, added to what they find (never taking
// anything away):
// - random-looking codes (recovery codes, keys, tokens) that the serial heuristic lets pass;
// - settings whose name ends in a secret's name ("MYSQL_ROOT_PASSWORD=", "aws_secret_access_key:");
// - a form's label ending its row ("Username:", "Password") with its value in the cell far to its
//   right;
// - values after a misread label ("Usemame: zoe") and the credentials of an HTTP request
//   ("Authorization: Bearer x");
// - security codes whose label the recognizer misread ("cw 123").
void FindScreenSecrets(const QString &text, const TRedactRegionWords &words, TSensitiveRegions &found);

// A run of letters and digits (underscores and a couple of misread characters allowed) that
// looks drawn at random: mixed with digits and poor in vowels, unlike words, identifiers and
// model names.
bool LooksLikeRandomCode(QStringView token);

// Whether Words (a row's text) is one of the labels, allowing one misread letter in a long label
// and "m" read for "rn".
bool IsLooseLabel(const QString &words);

// The text with each misread label before ":" or "=" ("Usemame:", "Passwrd=") written as the
// label it stands for, padded with spaces to keep every position.
QString LabelRepairedReading(const QString &text);
