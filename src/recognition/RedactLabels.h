// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

// The labels after which a value is sensitive ("password", "api key", ...), in their fixed order.
const QStringList &RedactLabels();

// The labels as one alternation: each label's words escaped and joined by [ \t_-]*, so "api
// key" also matches apikey, api_key and api-key.
QString BuildLabelAlternation();

// A label as a word of its own, an optional quote, then ":" or "=" or " is ", and at most one
// line break: group 1 is the label, the match ends where the value begins.
QString BuildLabelPattern();

// What ends an unquoted value: another label or key followed by ":" or "=" (or " is ").
QString BuildStopPattern();

// Whether the label names a password ("password", "db pwd", "pass phrase", ...).
bool IsPasswordLabel(const QString &label);
