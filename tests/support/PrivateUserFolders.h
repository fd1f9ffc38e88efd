// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// Points the folders a program run reads and cleans up into a test's own folder for as long as
// it exists: HOME is Root, XDG_RUNTIME_DIR is Root/runtime, TMPDIR and TMP are Root/tmp (created
// here). Without it, code that restores the default settings would delete the settings files
// of the machine's real temporary folder. The old values come back when it goes.
class TPrivateUserFolders
{
public:
    explicit TPrivateUserFolders(const QString &root);
    ~TPrivateUserFolders();
    TPrivateUserFolders(const TPrivateUserFolders &) = delete;
    TPrivateUserFolders &operator=(const TPrivateUserFolders &) = delete;

    QString TempFolder() const { return FRoot + QStringLiteral("/tmp"); }
    QString RuntimeFolder() const { return FRoot + QStringLiteral("/runtime"); }

private:
    void Set(const char *name, const QString &value);

    QString FRoot;
    struct TSaved
    {
        QByteArray Name;
        std::optional<QByteArray> Value; // nothing: the variable was not set
    };
    QList<TSaved> FSaved;
};
