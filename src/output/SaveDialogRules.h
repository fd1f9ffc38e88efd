// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

// The save dialog's formats. The dialog's filter index (1-based) selects the format everywhere:
// 1 PNG, 2 JPEG, 3 BMP, 4 TIFF, 5 WebP (offered only while WebP can be written).

// The dialog's filters in index order, names in the current language.
QStringList SaveDialogFilters(bool canEncodeWebP);

// The index the dialog opens on: the remembered one while that format is still offered, else 1
// (PNG), e.g. after the WebP plug-in went away.
int SaveDialogFilterIndex(int rememberedIndex, bool canEncodeWebP);

// The format's canonical extension without the dot ("png", "jpg", "bmp", "tiff", "webp").
// Raises ECapturoError for an index outside 1..5.
QString SaveFormatSuffix(int formatIndex);

// FileName forced to the format: its extension (from the last dot of the file name, any case)
// is replaced by, or extended with, the canonical one; ".jpeg" for JPEG and ".tif" for TIFF are
// kept as typed.
QString ApplySaveFormatExtension(const QString &fileName, int formatIndex);
