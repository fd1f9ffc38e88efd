// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Readings of a tile's text with the recognizer's usual confusions undone, character for
// character (so every position still points at the same word). The rules run over them as well
// as over the text itself, and only ever add what they find there.

// Tokens that are numbers in all but a few characters ("O176", "(@)3@", "4111 l111", "48Z1")
// read as digits: O o D Q @ as 0, l I i | ! as 1, Z z as 2, S s $ as 5, G b as 6, B as 8, g q
// as 9. A token qualifies when it holds a digit, at least a third of its digits and look-alikes
// are digits, and it has no other letter; a unit after a number ("64G", "10s") stays. In a
// token with a card number's count of digits, a full stop or comma between two digits becomes a
// space (its group separators misread). A column rule "|" standing alone becomes a line break,
// so each cell of a table row reads as a line.
QString NumericReading(const QString &text);

// Words with a look-alike digit or two among their letters ("Passw0rd", "t0ken", "pa55word") read
// as letters: 0 as o, 1 as l, 3 as e, 4 as a, 5 as s, 8 as b; a copyright or registered sign
// between the two parts of an e-mail address read as @; typographic quotes read as plain ones
// ("PASSWORD”: “x”). A token qualifies when it has at least
// two letters and at least twice as many letters as such digits, and no other digit.
QString WordReading(const QString &text);
