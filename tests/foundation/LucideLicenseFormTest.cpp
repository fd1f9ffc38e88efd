// SPDX-License-Identifier: MIT
#include "foundation/LucideLicenseForm.h"
#include "foundation/AuxiliaryWindow.h"
#include "foundation/GlyphButton.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The form is built on a shown owner. The posted click waits for exec's own event loop, so exec
// returns Accepted instead of blocking; this also shows the close button is wired to accept.
TEST(LucideLicenseFormTest, ShowsTheIconLicenceInAFramedDialog)
{
    QWidget owner;
    owner.resize(800, 600);
    owner.show();
    TLucideLicenseForm form(&owner);
    EXPECT_TRUE(form.LicenseText().startsWith(QStringLiteral("ISC License")));
    const auto *memo = form.findChild<QPlainTextEdit *>(QStringLiteral("memLicense"));
    ASSERT_NE(memo, nullptr);
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Lucide License"));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(form.Frame()->Caption()->text(), form.windowTitle());

    auto *close = form.findChild<TGlyphButton *>(QStringLiteral("btnClose"));
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->isDefault());
    QTimer::singleShot(0, close, &QAbstractButton::click);
    EXPECT_EQ(form.exec(), QDialog::Accepted);
}

} // namespace
