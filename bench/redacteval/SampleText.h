// SPDX-License-Identifier: MIT
#pragma once

#include "redacteval/EvalRandom.h"

#include <QString>
#include <QStringList>

// Made-up but realistic texts for the scenes: the sensitive values in every form the set covers,
// and the ordinary words around them (names, sentences, dates, prices, versions, addresses of
// web pages without secrets). Ordinary texts deliberately hold no e-mail address, no long
// number, no code of letters and digits and no "label: value" pair, so that anything covered
// among them is a false find.
namespace SampleText {

QString FirstName(TEvalRandom &r);
QString LastName(TEvalRandom &r);
QString FullName(TEvalRandom &r);
QString Company(TEvalRandom &r);
QString City(TEvalRandom &r);
QString Street(TEvalRandom &r);

// Sensitive values.
QString Email(TEvalRandom &r, const QString &first = {}, const QString &last = {});
QString CardNumber(TEvalRandom &r); // Luhn-valid, grouped by spaces or dashes, or not at all
QString ExpiryDate(TEvalRandom &r); // MM/YY or MM/YYYY
QString SecurityCode(TEvalRandom &r, bool four = false);
QString Phone(TEvalRandom &r);

// A serial number with the label it is shown after ("Serial:", "S/N", "Product key:"); the
// label is empty for the self-describing "SN12345678" form.
struct TLabelledSerial
{
    QString Label;
    QString Value;
};
TLabelledSerial Serial(TEvalRandom &r);
QString LongCode(TEvalRandom &r); // 8 to 64 letters and digits
QString DashCode(TEvalRandom &r); // AB12-CD34-EF56-GH78

// A label and the value after it: "password:" "hunter2", "api_key =" "sk_live_...".
struct TLabelledValue
{
    QString Label; // as drawn, with its ":" or "=" or " is"
    QString Value;
    bool Quoted = false; // the value is drawn inside double quotes
};
TLabelledValue LabelledValue(TEvalRandom &r);
// For configuration files: KEY=value, key: value, key = "value". which (taken modulo the six
// keys of a style) chooses the key, so that a file can name each key once.
TLabelledValue ConfigSecret(TEvalRandom &r, int style, int which);
QString Password(TEvalRandom &r);

// Ordinary texts.
QString Sentence(TEvalRandom &r);
QString ChatLine(TEvalRandom &r);
QString Subject(TEvalRandom &r);
QString Date(TEvalRandom &r);
// A month and year as "03/2027" or "03/27": looks like a card's expiry date but is none.
QString MonthYear(TEvalRandom &r);
QString Time(TEvalRandom &r);
QString Price(TEvalRandom &r);
QString Version(TEvalRandom &r);
QString WebAddress(TEvalRandom &r);
QString FileName(TEvalRandom &r);
QString Product(TEvalRandom &r);

} // namespace SampleText
