// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>
#include <QSystemTrayIcon>

#include <functional>

class QAction;
class QMenu;

// What the tray menu shows, asked for each time it opens: the main window's state and the
// capture entries' captions (they carry the shortcuts the user assigned) change while it is shut.
struct TTrayMenuState
{
    bool ShowRestore = false;
    QString FreeCaption;
    QString WindowCaption;
};

// The notification-area icon and its menu. It only reports what the user asked for; the main
// form decides what restoring, capturing or leaving means.
class TMainTrayIcon : public QObject
{
    Q_OBJECT

public:
    using TStateQuery = std::function<TTrayMenuState()>;

    explicit TMainTrayIcon(TStateQuery menuState, QObject *parent = nullptr);
    ~TMainTrayIcon() override;

    // Brings the menu in line with the current state; runs whenever the menu is about to open.
    void UpdateMenu();
    void UI_SetStrings();

    // The program's icon by default; the main window sets the suite mode's.
    void SetIcon(const QIcon &icon);
    void Show();
    void Hide();
    bool IsVisible() const;
    void ShowBalloon(
        const QString &title, const QString &message, QSystemTrayIcon::MessageIcon icon);

    QMenu *Menu() const { return FMenu; }
    QSystemTrayIcon *Icon() const { return FIcon; }

Q_SIGNALS:
    void RestoreRequested();
    void SnipRectangleRequested();
    void SnipWindowRequested();
    void SettingsRequested();
    void ExitRequested();

private:
    void IconActivated(QSystemTrayIcon::ActivationReason reason);

    TStateQuery FMenuState;
    // The menu has no parent widget: a tray menu must not close with any window.
    QMenu *FMenu = nullptr;
    QSystemTrayIcon *FIcon = nullptr;
    QAction *FRestore = nullptr;
    QAction *FSeparatorRestore = nullptr;
    QAction *FSnipRectangle = nullptr;
    QAction *FSnipWindow = nullptr;
    QAction *FSeparatorSettings = nullptr;
    QAction *FSettings = nullptr;
    QAction *FExit = nullptr;
};
