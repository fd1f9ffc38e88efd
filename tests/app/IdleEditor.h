// SPDX-License-Identifier: MIT
#pragma once

#include "editor/EditorWindow.h"

#include <QDialog>

// An editor for main windows whose tests capture nothing: the window makes its editor ahead of
// the first capture, and nothing ever shows it.
class TIdleEditor : public QDialog, public IEditorWindow
{
public:
    QWidget *Window() const override { return const_cast<TIdleEditor *>(this); }
    void ResetForm() override { }
    void SetImage(const QImage &, quint32, bool, TCaptureShareAction) override { }
    bool ReplaceImage(const QImage &) override { return true; }
    int ShowModal() override { return 0; }
    bool IsShownModally() const override { return false; }
};

class TIdleEditorFactory : public IEditorWindowFactory
{
public:
    std::unique_ptr<IEditorWindow> CreateEditorWindow() override
    {
        return std::make_unique<TIdleEditor>();
    }
};
