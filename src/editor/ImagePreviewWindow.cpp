// SPDX-License-Identifier: MIT
#include "ImagePreviewWindow.h"

#include "foundation/ProductBranding.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

TImagePreviewWindow::TImagePreviewWindow(QWidget *parent)
    : QDialog(parent)
    , FPicture(new QLabel(this))
{
    setObjectName(QStringLiteral("EditorForm"));
    setWindowTitle(ProductDisplayName());
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    FPicture->setAlignment(Qt::AlignCenter);
    FPicture->setMinimumSize(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FPicture);
    // Clears the flag as soon as the dialog finishes, so IsShownModally turns false before exec
    // returns to ShowModal.
    connect(this, &QDialog::finished, this, [this] { FShownModally = false; });
}

void TImagePreviewWindow::ResetForm()
{
    FImage = QImage();
    FPicture->clear();
}

void TImagePreviewWindow::SetImage(
    const QImage &bitmap, quint32 color, bool alreadySaved, TCaptureShareAction shareAction)
{
    // The preview has no use for the colour, the saved flag or the share action.
    Q_UNUSED(color);
    Q_UNUSED(alreadySaved);
    Q_UNUSED(shareAction);
    // A detached copy, so later changes to the caller's image do not reach the window.
    FImage = bitmap.copy();
    // The window fits the picture within 80% of the screen's available area (1024×768 without a
    // screen), but is never smaller than 320×240; a 3840×2160 shot on a 1920×1040 area opens at
    // 1536×832.
    const QSize available = screen() ? screen()->availableSize() * 0.8 : QSize(1024, 768);
    resize(FImage.size().boundedTo(available).expandedTo(QSize(320, 240)));
    UpdatePicture();
}

void TImagePreviewWindow::ReplaceImage(const QImage &bitmap)
{
    FImage = bitmap.copy();
    UpdatePicture();
}

int TImagePreviewWindow::ShowModal()
{
    FShownModally = true;
    const int result = exec();
    FShownModally = false;
    return result;
}

void TImagePreviewWindow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    UpdatePicture();
}

void TImagePreviewWindow::UpdatePicture()
{
    if (FImage.isNull())
        return;
    // The label size in device pixels, so the picture is scaled down only when it is really larger
    // and stays sharp on high-DPI screens.
    const QSize target = FPicture->size() * devicePixelRatioF();
    QPixmap pixmap = QPixmap::fromImage(
        FImage.size().width() > target.width() || FImage.size().height() > target.height()
            ? FImage.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation)
            : FImage);
    // Marking the ratio makes the label show the pixmap at its logical size.
    pixmap.setDevicePixelRatio(devicePixelRatioF());
    FPicture->setPixmap(pixmap);
}

std::unique_ptr<IEditorWindow> TImagePreviewWindowFactory::CreateEditorWindow()
{
    auto window = std::make_unique<TImagePreviewWindow>();
    // The caller owns the window through the unique_ptr, so closing it must not delete it.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    return window;
}
