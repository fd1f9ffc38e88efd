// SPDX-License-Identifier: MIT
// What the editor learns from the main window: here the watermark text, which comes from the
// product's web address.
#include "app/MainEditorHost.h"
#include "IdleEditor.h"
#include "app/MainForm.h"
#include "support/PrivateUserFolders.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Two cases, each with its own temporary folder, services and window: an address gives its host
// alone as the watermark, so scheme and path are dropped, and an empty address gives an empty
// watermark rather than some default text.
TEST(MainEditorHostTest, WatermarkIsTheWebAddresssHostAndNothingWithoutOne)
{
    struct TCase
    {
        const char *Name;
        QString Address;
        QString Watermark;
    };
    const TCase cases[] = {
        {"an address", QStringLiteral("https://shots.example.org/capturo/"),
            QStringLiteral("shots.example.org")},
        {"no address (a build given none)", QString(), QString()},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        // Private folders keep the window's settings and channel inside the temporary folder, so
        // neither case sees files left by the other or by the user.
        TPrivateUserFolders userFolders(folder.path());
        TIdleEditorFactory editors;
        TMainFormServices services;
        services.EditorFactory = &editors;
        services.WebAddress = c.Address;
        TMainForm form(TCommandLine({QStringLiteral("capturo")}), services);
        form.FormCreate();
        // A killed window has stopped its start, so the watermark would not show what a built
        // window reports.
        ASSERT_FALSE(form.IsKilled());
        EXPECT_EQ(TMainEditorHost(form).WatermarkText(), c.Watermark);
    }
}

} // namespace
