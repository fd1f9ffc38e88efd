// SPDX-License-Identifier: MIT
#include "foundation/MonospaceFont.h"

#include <QFontDatabase>

#include <gtest/gtest.h>

namespace {

// Candidates are matched without case and the installed family's spelling is returned. The
// expectations depend on the test machine: the first name of each of the first two lists must be
// absent and the second installed; with none installed, the desktop's general font is used.
TEST(MonospaceFontTest, FirstInstalledCandidateWins)
{
    EXPECT_EQ(MonospaceFontName({QStringLiteral("Liberation Mono"), QStringLiteral("courier new")}),
        QStringLiteral("Courier New"));
    EXPECT_EQ(MonospaceFontName({QStringLiteral("Noto Mono"), QStringLiteral("DejaVu Sans Mono")}),
        QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(MonospaceFontName({QStringLiteral("Some Sans")}),
        QFontDatabase::systemFont(QFontDatabase::GeneralFont).family())
        << "without any, the desktop's general font";
}

} // namespace
