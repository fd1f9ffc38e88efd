// SPDX-License-Identifier: MIT
#pragma once

#include "EditorWindow.h"

#include <QDialog>

class QLabel;

// A plain modal window that shows the capture scaled to fit. It stands in for the editor until
// the drawing editor replaces it behind the same entry points.
class TImagePreviewWindow : public QDialog, public IEditorWindow
{
    Q_OBJECT

public:
    explicit TImagePreviewWindow(QWidget *parent = nullptr);

    QWidget *Window() const override { return const_cast<TImagePreviewWindow *>(this); }
    void ResetForm() override;
    void SetImage(const QImage &bitmap, quint32 color, bool alreadySaved,
        TCaptureShareAction shareAction) override;
    void ReplaceImage(const QImage &bitmap) override;
    int ShowModal() override;
    bool IsShownModally() const override { return FShownModally; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void UpdatePicture();

    QLabel *FPicture;
    QImage FImage;
    bool FShownModally = false;
};

class TImagePreviewWindowFactory : public IEditorWindowFactory
{
public:
    std::unique_ptr<IEditorWindow> CreateEditorWindow() override;
};
