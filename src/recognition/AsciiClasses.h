// SPDX-License-Identifier: MIT
#pragma once

#include <QChar>

// The character classes of the detection rules' counting: ASCII only, as \d and \w are there.
inline bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

inline bool IsAsciiLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}
