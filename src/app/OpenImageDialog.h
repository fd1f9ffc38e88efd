// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

// The "Open image" dialog over Owner, filtered to the formats the program reads (WebP only when
// its plug-in is installed), with "All files" as the second choice. An empty text when cancelled.
QString ChooseImageFileName(QWidget *owner, bool includeWebP);

// The dialog's filter text: "Image files (*.png ...);;All files (*)".
QString ImageOpenFilter(bool includeWebP);
