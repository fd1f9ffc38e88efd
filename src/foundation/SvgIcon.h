// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

// The vendored line icons (":/icons/<name>.svg"), drawn in one colour. They are drawn at the
// device pixel ratio asked for, so they stay crisp on HiDPI screens.
QPixmap SvgIconPixmap(
    const QString &name, const QColor &color, int logicalSize, qreal devicePixelRatio);

// The same as an icon for buttons and actions, with pixmaps for 1x and 2x screens.
QIcon SvgIcon(const QString &name, const QColor &color, int logicalSize = 16);
