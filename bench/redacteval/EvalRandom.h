// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <random>

// The evaluation set's only source of chance. std::mt19937 and std::seed_seq produce the same
// sequence on every standard library; the distributions are written out here because the
// standard ones may differ between libraries, and the set must come out the same on every run.
class TEvalRandom
{
public:
    // One independent stream per picture, so a picture does not change when the set grows.
    TEvalRandom(std::uint32_t seed, std::uint32_t stream);

    // A whole number in [low, high], both included.
    int Between(int low, int high);
    // True with the given chance in percent.
    bool Percent(int chance);

    template <typename T> const T &Pick(const QList<T> &items)
    {
        return items.at(Between(0, int(items.size()) - 1));
    }
    QString Pick(std::initializer_list<const char *> items);

    QString Digits(int count);
    // Upper-case letters and digits; when mixed, at least one of each.
    QString Code(int count, bool lowerCase = false);
    QString Letters(int count, bool lowerCase = false);

private:
    std::mt19937 FEngine;
};
