// SPDX-License-Identifier: MIT
#pragma once

#include "platform/ScreenGrabber.h"
#include "platform/DesktopWindows.h"

#include <QList>

#include <stdexcept>

// A colour for every screen pixel that differs from its neighbours, so that any shift of a cut
// shows. Generation changes it, for pictures taken later.
inline QRgb PatternPixel(int x, int y, int generation = 0)
{
    return qRgb((x * 7 + generation * 50) & 255, (y * 13) & 255, ((x + y) * 3 + 1) & 255);
}

// A screen of the given extent painted with PatternPixel; every grab is a new generation.
class TFakeScreenGrabber : public IScreenGrabber
{
public:
    explicit TFakeScreenGrabber(QRect screen)
        : Screen(screen)
    {
    }

    QRect VirtualScreenRect() override { return Screen; }
    void GrabScreenRect(const QRect &rect, QImage &bitmap) override
    {
        if (Fails)
            throw std::runtime_error("the screen cannot be read");
        bitmap = QImage(rect.size(), QImage::Format_RGB32);
        for (int y = 0; y < rect.height(); ++y)
            for (int x = 0; x < rect.width(); ++x)
                bitmap.setPixel(x, y, PatternPixel(rect.x() + x, rect.y() + y, Grabs));
        ++Grabs;
        Grabbed.append(rect);
    }

    QRect Screen;
    bool Fails = false;
    int Grabs = 0;
    QList<QRect> Grabbed;
};

// Top-level windows listed bottom to top.
class TFakeDesktopWindows : public IDesktopWindows
{
public:
    struct TWindow
    {
        quint64 Id;
        QRect Bounds;
        bool Exists = true;
    };

    QList<TDesktopWindow> VisibleWindows(quint64 excluded) override
    {
        ++Listings;
        if (FailsLookup)
            throw std::runtime_error("the window list cannot be read");
        QList<TDesktopWindow> visible;
        for (auto it = Windows.crbegin(); it != Windows.crend(); ++it)
            if (it->Exists && it->Id != excluded)
                visible.append({it->Id, it->Bounds});
        return visible;
    }
    bool Exists(quint64 window) override
    {
        if (FailsExists)
            throw std::runtime_error("the window cannot be asked for");
        const TWindow *found = Find(window);
        return found && found->Exists;
    }
    std::optional<QRect> Bounds(quint64 window) override
    {
        if (FailsBounds)
            throw std::runtime_error("the window cannot be measured");
        const TWindow *found = Find(window);
        if (!found || !found->Exists)
            return std::nullopt;
        return found->Bounds;
    }
    void Activate(quint64 window) override { Activated.append(window); }

    TWindow *Find(quint64 window)
    {
        for (TWindow &w : Windows)
            if (w.Id == window)
                return &w;
        return nullptr;
    }

    QList<TWindow> Windows;
    QList<quint64> Activated;
    bool FailsLookup = false;
    bool FailsBounds = false;
    bool FailsExists = false;
    int Listings = 0; // calls of VisibleWindows
};
