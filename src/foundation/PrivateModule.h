// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The program's own libraries that bring large dependencies with them (the text recognizer, the
// HTTPS client) are loaded on first use instead of at every start: a `capturo --frame` or a
// start in the tray never pays for them.
//
// A module NAME is the file NAME.so beside the running program (a build tree) or in
// ../lib/capturo/ from its folder (an installation, wherever its prefix lies). Nothing else is
// searched: neither the environment nor the current folder can make the program load other code.
//
// The address of the module's entry Symbol, loaded once and kept for the rest of the process;
// null with Error set to a sentence for the user when the file or the symbol is missing.
// Safe to call from several threads at once.
void *PrivateModuleSymbol(const char *name, const char *symbol, QString &error);

// The folders searched for modules, in order; for messages and tests.
QStringList PrivateModuleFolders();

// The table of entry points module Name hands out through its exported function Entry: null,
// with Error set, when the module is missing or was built for another Version of the table.
template <typename TTable>
const TTable *PrivateModuleTable(const char *name, const char *entry, int version, QString &error)
{
    const auto function = reinterpret_cast<const TTable *(*)()>(PrivateModuleSymbol(name, entry, error));
    if (!function)
        return nullptr;
    const TTable *table = function();
    if (!table || table->Version != version) {
        error = QStringLiteral("The program's file %1.so does not match this version of Capturo; reinstall Capturo.")
                    .arg(QString::fromLatin1(name));
        return nullptr;
    }
    return table;
}
