// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QList>
#include <QMargins>
#include <QWidget>

// A borderless panel with its own list of child controls, an optional background colour and
// optional auto-size; the base of the panel lists.
//
// Qt places child widgets through layouts rather than through an alignment of each child, so
// Align only records how the panel's owner places it (a panel stretched across its parent's
// width cannot size its own width); AlignWithMargins and Margins are the outer margins that
// owner keeps around it.
class TGUIPanel : public QWidget
{
    Q_OBJECT

public:
    enum TAlign
    {
        alNone,
        alTop,
        alBottom,
        alLeft,
        alRight,
        alClient
    };

    explicit TGUIPanel(QWidget *parent = nullptr);
    ~TGUIPanel() override;

    virtual void AdjustControls(bool ForceUpdate);

    bool AutoSizeW() const { return FAutoSizeW; }
    bool AutoSizeH() const { return FAutoSizeH; }
    virtual void SetAutoSizeW(bool Value);
    virtual void SetAutoSizeH(bool Value);

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign Value);
    bool AlignWithMargins() const { return FAlignWithMargins; }
    void SetAlignWithMargins(bool Value);
    QMargins Margins() const { return FMargins; }
    void SetMargins(const QMargins &Value);

    // Without a colour of its own the panel paints nothing, so its parent's background shows.
    QColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(const QColor &AColor);
    void ClearBackgroundColor();

    // The child controls in the order they were added (not owning; windows excluded).
    const QList<QWidget *> &ControlList() const { return FControlList; }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    // Something that the children's placement depends on changed: a child was added or removed,
    // moved, resized, shown or hidden, or its tag or font changed. Added is true for an added
    // child, which is still being constructed and must not be looked at yet.
    virtual void ControlsChanged(bool added);
    // Lays out again later, from the event loop; repeated requests coalesce into one.
    void PostAdjustControls();
    // After Align changed, for the auto-size rules.
    virtual void AlignChanged() { }

    // Auto-size is dropped on an axis that the panel's owner stretches.
    bool AutoSizeWAllowed() const;
    bool AutoSizeHAllowed() const;

    QList<QWidget *> FControlList;
    bool FAutoSizeW = false;
    bool FAutoSizeH = false;
    bool FApplyingAdjustControls = false;
    bool FDestroying = false;

private:
    void AddControl(QWidget *control);
    void RemoveControl(QObject *control);

    QColor FBackgroundColor;
    TAlign FAlign = alNone;
    bool FAlignWithMargins = false;
    QMargins FMargins {3, 3, 3, 3};
    bool FAdjustPosted = false;
};
