// SPDX-License-Identifier: MIT
// Waiting for real scans: silently, then with the dialog, and giving up on them.
#include "editor/RedactProgressForm.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// A picture that takes the recognizer a while: a screen full of small text.
QImage LongScan()
{
    QImage picture(1600, 1000, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    painter.setFont(font);
    for (int y = 20; y < 1000; y += 18)
        painter.drawText(10, y, QStringLiteral("Lines of ordinary words to read, with numbers 12 34 and more words again %1").arg(y));
    return picture;
}

// Waits until the task is done and the recognizer free for the next test's scan.
void WaitUntilDone(const std::shared_ptr<IRedactTask> &task)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((!task->IsDone() || OcrScansBusy()) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

TEST(RedactProgressFormTest, AQuickScanNeverShowsTheDialog)
{
    QImage blank(200, 100, QImage::Format_ARGB32);
    blank.fill(Qt::white);
    TRedactProgressForm form(nullptr);
    const auto task = StartOcr(blank, false);
    form.StartTask(task);
    bool shown = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] { shown = shown || form.isVisible(); });
    watch.start(5);
    EXPECT_EQ(form.ShowModalForTask(20000), prOK);
    EXPECT_TRUE(task->IsDone());
    EXPECT_FALSE(shown);
}

TEST(RedactProgressFormTest, ALongScanShowsTheDialogAndCancelGivesUp)
{
    TRedactProgressForm form(nullptr);
    form.SetTexts(QStringLiteral("Redact"), QStringLiteral("Looking for sensitive text using OCR..."), QStringLiteral("Cancel"));
    const auto task = StartOcr(LongScan(), false);
    form.StartTask(task);
    // Once the dialog is up, press its Cancel button.
    QTimer press;
    QObject::connect(&press, &QTimer::timeout, [&] {
        if (form.isVisible())
            form.findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
    });
    press.start(10);
    EXPECT_EQ(form.ShowModalForTask(30), prCancel);
    task->Cancel();
    WaitUntilDone(task);
    EXPECT_TRUE(task->Regions().isEmpty());
    // The dialog's parts sit where the layout puts them, inside its 420-pixel width.
    const QRect label = form.findChild<QWidget *>(QStringLiteral("lblProgress"))->geometry();
    EXPECT_EQ(label.left(), form.findChild<QWidget *>(QStringLiteral("pnlSpinner"))->geometry().right() + 1 + 20);
    EXPECT_EQ(form.width(), 420);
}

// A window that counts its paints.
class TPaintCounter : public QWidget
{
public:
    int Paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++Paints; }
};

TEST(RedactProgressFormTest, EscapeWhileWaitingSilentlyGivesUp)
{
    TPaintCounter editor;
    editor.show();
    TRedactProgressForm form(&editor);
    const auto task = StartOcr(LongScan(), false);
    form.StartTask(task);
    bool wasDisabled = false;
    int paintsBefore = 0;
    QTimer::singleShot(10, [&] {
        paintsBefore = editor.Paints;
        editor.update();
    });
    int paintsWhileWaiting = 0;
    QTimer::singleShot(50, [&] {
        paintsWhileWaiting = editor.Paints - paintsBefore;
        wasDisabled = !editor.isEnabled();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&editor, &escape);
    });
    EXPECT_EQ(form.ShowModalForTask(20000), prCancel);
    EXPECT_TRUE(wasDisabled) << "the editor takes no input while waiting";
    EXPECT_GT(paintsWhileWaiting, 0) << "but keeps painting";
    EXPECT_TRUE(editor.isEnabled()) << "and takes it again after";
    EXPECT_FALSE(form.isVisible());
    task->Cancel();
    WaitUntilDone(task);
}

} // namespace
