// SPDX-License-Identifier: MIT
#include "app/ClipboardKeeper.h"

#include "output/ClipboardImage.h"
#include "platform/RuntimeDirectory.h"
#include "platform/UserFiles.h"
#include "platform/DesktopPlatform.h"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cstdio>

namespace {

constexpr const char *PngType = "image/png";
// QTemporaryFile puts six letters and digits in place of the X's.
const QString ClipboardFileTemplate = QStringLiteral("capturo-clipboard-XXXXXX.png");

QString ClipboardFolder()
{
    return QFileInfo(RuntimeDirectory()).canonicalFilePath();
}

} // namespace

bool IsClipboardFileOfOurs(const QString &fileName)
{
    static const QRegularExpression name(
        QStringLiteral("^capturo-clipboard-[A-Za-z0-9]{6}\\.png$"));
    const QFileInfo info(fileName);
    // A link could point anywhere; a file of another user was not made by this program.
    if (info.isSymLink() || !info.isFile() || info.ownerId() != CurrentUserId())
        return false;
    const QString folder = ClipboardFolder();
    return !folder.isEmpty() && QFileInfo(info.absolutePath()).canonicalFilePath() == folder
        && name.match(info.fileName()).hasMatch();
}

void KeepClipboardAfterExit(const QString &programPath)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard || !clipboard->ownsClipboard() || DesktopPlatform().ClipboardManagerRunning())
        return;
    const QMimeData *data = clipboard->mimeData();
    if (!data || !data->hasFormat(QString::fromLatin1(PngType)))
        return;
    if (DesktopPlatform().DesktopKeepsClipboard()) {
        const QByteArray png = data->data(QString::fromLatin1(PngType));
        // This program's own offer goes first, so that it cannot replace the new keeper's.
        // Qt's Wayland clipboard (6.4) lets go of the data it was given without freeing it.
        const QPointer<QMimeData> offered = const_cast<QMimeData *>(data);
        clipboard->clear();
        if (offered && clipboard->mimeData() != offered)
            delete offered.data();
        QString error;
        if (!DesktopPlatform().HandClipboardOver(png, error))
            // The program is ending: the terminal that started it is all that is left to tell.
            std::fprintf(stderr, "capturo: the copied picture could not be kept on the clipboard: %s\n",
                error.toLocal8Bit().constData());
        return;
    }
    // In the user's own runtime folder: only the user can read what they copied.
    QTemporaryFile file(RuntimeDirectory() + u'/' + ClipboardFileTemplate);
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
    // The file is deleted once read: whatever else is named here is left alone.
    if (!IsClipboardFileOfOurs(fileName)) {
        std::fputs("capturo: --serve-clipboard takes only the clipboard files Capturo makes in "
                   "its runtime folder\n",
            stderr);
        return 2;
    }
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
