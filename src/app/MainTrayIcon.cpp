// SPDX-License-Identifier: MIT
#include "app/MainTrayIcon.h"

#include "foundation/ProductBranding.h"
#include "foundation/ProductLogo.h"
#include "foundation/Translate.h"

#include <QAction>
#include <QMenu>

#include <utility>

// The menu gets no parent and the icon gets this object as parent. The destructor deletes both
// itself, icon first. The state query is kept and called again each time the menu opens.
TMainTrayIcon::TMainTrayIcon(TStateQuery menuState, QObject *parent)
    : QObject(parent)
    , FMenuState(std::move(menuState))
    , FMenu(new QMenu())
    , FIcon(new QSystemTrayIcon(this))
{
    // Checked only in debug builds. UpdateMenu calls the query with no check, so an empty query
    // fails on the first opening of the menu.
    Q_ASSERT(FMenuState);
    FIcon->setObjectName(QStringLiteral("TrayIcon"));
    FIcon->setIcon(ProductIcon());
    FMenu->setObjectName(QStringLiteral("TrayPopupMenu"));

    // Each entry starts with an empty text, which UI_SetStrings fills at the end of the
    // constructor. The action's triggered signal is connected straight to one of this object's own
    // signals.
    const auto addAction = [this](const char *name, void (TMainTrayIcon::*signal)()) {
        auto *action = FMenu->addAction(QString());
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, signal);
        return action;
    };
    const auto addSeparator = [this](const char *name) {
        QAction *separator = FMenu->addSeparator();
        separator->setObjectName(QString::fromLatin1(name));
        return separator;
    };
    // The order of these calls is the menu's order: Restore, a separator, the two snip entries, a
    // separator, Settings, Exit.
    FRestore = addAction("mnuRestore", &TMainTrayIcon::RestoreRequested);
    // UpdateMenu hides this separator together with Restore, so the menu never opens on a bare
    // separator.
    FSeparatorRestore = addSeparator("N1");
    FSnipRectangle = addAction("mnuFreeSnip", &TMainTrayIcon::SnipRectangleRequested);
    FSnipWindow = addAction("mnuWindowSnip", &TMainTrayIcon::SnipWindowRequested);
    FSeparatorSettings = addSeparator("N2");
    FSettings = addAction("mnuSettings", &TMainTrayIcon::SettingsRequested);
    FExit = addAction("Exit1", &TMainTrayIcon::ExitRequested);

    FIcon->setContextMenu(FMenu);
    // Runs before every opening, so what the menu shows is current when it appears and not when it
    // was built.
    connect(FMenu, &QMenu::aboutToShow, this, &TMainTrayIcon::UpdateMenu);
    connect(FIcon, &QSystemTrayIcon::activated, this, &TMainTrayIcon::IconActivated);
    // The snip captions set here are only defaults. UpdateMenu replaces them with the state's
    // captions each time the menu opens.
    UI_SetStrings();
}

TMainTrayIcon::~TMainTrayIcon()
{
    // The tray icon may still point at the menu; it goes first.
    delete FIcon;
    // The menu was created without a parent, so nothing but this line deletes it.
    delete FMenu;
}

void TMainTrayIcon::UpdateMenu()
{
    // The query is called once per opening. All four updates below use this one copy.
    const TTrayMenuState state = FMenuState();
    FRestore->setVisible(state.ShowRestore);
    FSeparatorRestore->setVisible(state.ShowRestore);
    FSnipRectangle->setText(state.FreeCaption);
    FSnipWindow->setText(state.WindowCaption);
}

void TMainTrayIcon::UI_SetStrings()
{
    FRestore->setText(
        Translate(QStringLiteral("&Restore"), QStringLiteral("Capturo.action-restore")));
    FSnipRectangle->setText(Translate(
        QStringLiteral("Snip &Rectangle"), QStringLiteral("Capturo.action-snip-rectangle")));
    FSnipWindow->setText(
        Translate(QStringLiteral("Snip &Window"), QStringLiteral("Capturo.action-snip-window")));
    FSettings->setText(Translate(QStringLiteral("Settings"), QStringLiteral("Capturo.settings")));
    FExit->setText(Translate(QStringLiteral("E&xit"), QStringLiteral("Capturo.action-exit")));
    // The tooltip is the product's display name and does not go through Translate.
    FIcon->setToolTip(ProductDisplayName());
}

void TMainTrayIcon::Show()
{
    FIcon->show();
}

void TMainTrayIcon::Hide()
{
    FIcon->hide();
}

void TMainTrayIcon::SetIcon(const QIcon &icon)
{
    FIcon->setIcon(icon);
}

bool TMainTrayIcon::IsVisible() const
{
    return FIcon->isVisible();
}

void TMainTrayIcon::ShowBalloon(
    const QString &title, const QString &message, QSystemTrayIcon::MessageIcon icon)
{
    FIcon->showMessage(title, message, icon);
}

void TMainTrayIcon::IconActivated(QSystemTrayIcon::ActivationReason reason)
{
    // Only DoubleClick and Trigger emit anything. A right click (Context) is left to
    // QSystemTrayIcon, which opens the context menu set in the constructor.
    switch (reason) {
    case QSystemTrayIcon::DoubleClick:
    // StatusNotifierItem hosts deliver a plain left click as Trigger, and that is how their users
    // bring a program back; a double click there restores twice, which does no harm.
    case QSystemTrayIcon::Trigger:
        Q_EMIT RestoreRequested();
        break;
    // Middle clicks and unknown reasons do nothing.
    case QSystemTrayIcon::Context:
    case QSystemTrayIcon::MiddleClick:
    case QSystemTrayIcon::Unknown:
        break;
    }
}
