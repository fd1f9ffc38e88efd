// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QLineEdit;

// Where a step edit places its parts, for its size at a PPI.
struct TStepEditLayout
{
    QRect Decrease;
    QRect Increase;
    QRect Edit;
    QRect Suffix;
    int OutlineWidth = 1;
};

TStepEditLayout LayoutStepEdit(QSize size, int ppi, int textHeight, int suffixWidth);

// A small whole-number field between a minus and a plus button.
class TOVZStepEdit : public QWidget
{
    Q_OBJECT

public:
    explicit TOVZStepEdit(QWidget *parent = nullptr);

    // The edit's number clamped to MinValue..MaxValue; the minimum when it holds no number.
    int Value() const;
    void SetValue(int value);
    int MinValue() const { return FMinValue; }
    // Raises the maximum to the new minimum when needed, then clamps the value.
    void SetMinValue(int value);
    int MaxValue() const { return FMaxValue; }
    // Lowers the minimum to the new maximum when needed, then clamps the value.
    void SetMaxValue(int value);
    QString Suffix() const { return FSuffix; }
    void SetSuffix(const QString &suffix);
    QString Text() const;
    void SetText(const QString &text);

    void ApplyColors(const QColor &background, const QColor &text, const QColor &border);
    void SetButtonHints(const QString &decreaseHint, const QString &increaseHint);

    QLineEdit *Edit() const { return FEdit; }
    QAbstractButton *DecreaseButton() const { return FDecrease; }
    QAbstractButton *IncreaseButton() const { return FIncrease; }
    TStepEditLayout CurrentLayout() const;

    QSize sizeHint() const override { return {96, 36}; }

Q_SIGNALS:
    // The edit's text changed, by typing, a button or a new value.
    void OnChange();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void Step(int delta);
    void UpdateButtons();
    void Relayout();

    QLineEdit *FEdit;
    QAbstractButton *FDecrease;
    QAbstractButton *FIncrease;
    int FMinValue = 1;
    int FMaxValue = 99;
    QString FSuffix;
    QColor FBackgroundColor;
    QColor FBorderColor;
    QColor FControlColor;
    QColor FTextColor;
};
