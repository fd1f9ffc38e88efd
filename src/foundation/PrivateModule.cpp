// SPDX-License-Identifier: MIT
#include "foundation/PrivateModule.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <dlfcn.h>

#include <mutex>

namespace {

// Resolves the /proc/self/exe link to the real executable, following any symlink through which the
// program was started, and answers the folder that holds it.
QString ProgramFolder()
{
    // Not QCoreApplication::applicationDirPath: the modules are also needed before and without
    // an application object (the command-line tools).
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
}

} // namespace

QStringList PrivateModuleFolders()
{
    // An installed program in /usr/bin gives /usr/bin first and then /usr/lib/capturo, because
    // cleanPath folds the "..". The folder beside the program comes first, so a build tree finds
    // its own modules.
    const QString program = ProgramFolder();
    return {program, QDir::cleanPath(program + QStringLiteral("/../lib/capturo"))};
}

void *PrivateModuleSymbol(const char *name, const char *symbol, QString &error)
{
    // The one mutex covers both the lookup and the dlopen, so two threads asking for the same
    // module at once open it only once.
    static std::mutex mutex;
    static QHash<QByteArray, void *> loaded; // never closed: their data may outlive any caller
    const std::lock_guard lock(mutex);
    void *handle = loaded.value(name);
    if (!handle) {
        const QString file = QString::fromLatin1(name) + QStringLiteral(".so");
        QString reason;
        // A file that exists but fails to load keeps its dlerror text, and the search goes on to
        // the next folder. An empty reason at the end therefore means no folder had the file at
        // all.
        for (const QString &folder : PrivateModuleFolders()) {
            const QString path = QDir(folder).filePath(file);
            if (!QFileInfo::exists(path))
                continue;
            // RTLD_NOW resolves every symbol at load, so a missing dependency fails here instead
            // of at a later call. RTLD_LOCAL keeps the module's symbols out of the global
            // namespace.
            handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
            if (handle)
                break;
            reason = QString::fromLocal8Bit(dlerror());
        }
        if (!handle) {
            error = reason.isEmpty()
                ? QStringLiteral("The program's file %1 is missing (looked in %2); reinstall Capturo.")
                      .arg(file, PrivateModuleFolders().join(QStringLiteral(" and ")))
                : QStringLiteral("The program's file %1 cannot be loaded: %2").arg(file, reason);
            return nullptr;
        }
        // Only handles that loaded are cached; after a failure, the next call searches again.
        loaded.insert(name, handle);
    }
    void *address = dlsym(handle, symbol);
    if (!address)
        error = QStringLiteral("The program's file %1.so does not match this version of Capturo; reinstall Capturo.")
                    .arg(QString::fromLatin1(name));
    return address;
}
