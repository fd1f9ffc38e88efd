// SPDX-License-Identifier: MIT
#include "OpenImageDialog.h"

#include "foundation/Translate.h"
#include "output/ImageFiles.h"

#include <QFileDialog>

// The result holds two filters separated by ";;". The image filter comes first, so QFileDialog
// selects it by default.
QString ImageOpenFilter(bool includeWebP)
{
    // Qt separates the patterns of one filter with spaces.
    const QString patterns = ImageOpenFilterPattern(includeWebP).replace(u';', u' ');
    return QStringLiteral("%1 (%2);;%3 (*)")
        .arg(Translate(QStringLiteral("Image files"), QStringLiteral("Capturo.image-files")),
            patterns, Translate(QStringLiteral("All files"), QStringLiteral("Capturo.all-files")));
}

QString ChooseImageFileName(QWidget *owner, bool includeWebP)
{
    // An empty directory argument leaves the starting folder for QFileDialog to choose.
    QFileDialog dialog(owner,
        Translate(QStringLiteral("Open image"), QStringLiteral("Capturo.open-image")), QString(),
        ImageOpenFilter(includeWebP));
    dialog.setObjectName(QStringLiteral("OpenImageDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile); // the file, and so its folder, must exist
    dialog.setSizeGripEnabled(true);
    // Both a cancel and an accepted dialog with no selection give an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
