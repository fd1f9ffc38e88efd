// SPDX-License-Identifier: MIT
#include "app/ClipboardKeeper.h"

#include "output/ClipboardImage.h"
#include "platform/RuntimeDirectory.h"
#include "platform/X11Clipboard.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryFile>

namespace {

constexpr const char *PngType = "image/png";

} // namespace

void KeepClipboardAfterExit(const QString &programPath)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard || !clipboard->ownsClipboard() || ClipboardManagerRunning())
        return;
    const QMimeData *data = clipboard->mimeData();
    if (!data || !data->hasFormat(QString::fromLatin1(PngType)))
        return;
    // In the user's own runtime folder: only the user can read what they copied.
    QTemporaryFile file(RuntimeDirectory() + QStringLiteral("/capturo-clipboard-XXXXXX.png"));
    file.setAutoRemove(false);
    if (!file.open())
        return;
    file.write(data->data(QString::fromLatin1(PngType)));
    file.close();
    if (!QProcess::startDetached(
            programPath, {QString::fromLatin1(ServeClipboardSwitch), file.fileName()}))
        QFile::remove(file.fileName());
}

int ServeClipboard(int argc, char **argv, const QString &fileName)
{
    QGuiApplication application(argc, argv);
    QFile file(fileName);
    QImage image;
    if (file.open(QIODevice::ReadOnly))
        image.loadFromData(file.readAll(), "PNG");
    file.remove();
    if (image.isNull())
        return 1;
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setMimeData(ImageMimeData(image));
    // Another program copied something: the picture has been replaced and the job is done.
    QObject::connect(clipboard, &QClipboard::changed, &application, [clipboard](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard && !clipboard->ownsClipboard())
            QGuiApplication::quit();
    });
    return QGuiApplication::exec();
}
