// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractButton>
#include <QPushButton>

// The program's push button: flat face in the scheme's background, a 1-px border (the accent on
// the default button and on keyboard focus), hover and pressed faces, text in the text colour.
class TGlyphButton : public QPushButton
{
    Q_OBJECT

public:
    explicit TGlyphButton(const QString &caption, QWidget *parent = nullptr);

    void SetGlyph(const QString &iconName)
    {
        FGlyph = iconName;
        update();
    }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString FGlyph;
};

// A title-bar button of a frameless window: close, maximise or restore.
class TWindowControlButton : public QAbstractButton
{
    Q_OBJECT

public:
    enum TKind
    {
        wcClose,
        wcMaximize
    };

    TWindowControlButton(TKind kind, QWidget *parent = nullptr);

    // Maximise shows the restore symbol while the window is maximised.
    void SetRestoreSymbol(bool restore);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TKind FKind;
    bool FRestore = false;
};
