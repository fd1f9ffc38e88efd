// SPDX-License-Identifier: MIT
#include "support/PrivateUserFolders.h"

#include <QDir>
#include <QFile>

TPrivateUserFolders::TPrivateUserFolders(const QString &root)
    : FRoot(root)
{
    // Only the tmp folder is created; the runtime folder is only named in XDG_RUNTIME_DIR.
    QDir().mkpath(TempFolder());
    Set("HOME", FRoot);
    Set("XDG_RUNTIME_DIR", RuntimeFolder());
    Set("TMPDIR", TempFolder());
    Set("TMP", TempFolder());
}

TPrivateUserFolders::~TPrivateUserFolders()
{
    // Restores in reverse order, so a name set twice ends with the value it had before the first
    // Set.
    for (auto saved = FSaved.crbegin(); saved != FSaved.crend(); ++saved) {
        if (saved->Value)
            qputenv(saved->Name.constData(), *saved->Value);
        else
            qunsetenv(saved->Name.constData());
    }
}

void TPrivateUserFolders::Set(const char *name, const QString &value)
{
    // An unset variable is saved as nullopt so that the destructor unsets it rather than leaving
    // it empty.
    FSaved.append({QByteArray(name),
        qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt});
    qputenv(name, QFile::encodeName(value));
}
