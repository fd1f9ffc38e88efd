// SPDX-License-Identifier: MIT
#include "platform/wayland/WaylandGlobals.h"

#include <wayland-client.h>

#include <cstring>

namespace {

// The interface name sought and whether the registry has announced it; passed to Announced as the
// listener's data.
struct TSearch
{
    const char *Interface;
    bool Found = false;
};

// Called once for each global the compositor announces; only the name is compared, the version is
// ignored.
void Announced(void *data, wl_registry *, uint32_t, const char *interface, uint32_t)
{
    auto *search = static_cast<TSearch *>(data);
    if (std::strcmp(interface, search->Interface) == 0)
        search->Found = true;
}

// Removals do not matter to a single search, but the listener must supply both callbacks.
void Removed(void *, wl_registry *, uint32_t) {}

} // namespace

bool CompositorOffers(const char *interface)
{
    wl_display *display = wl_display_connect(nullptr);
    if (!display)
        return false;
    TSearch search {interface};
    wl_registry *registry = wl_display_get_registry(display);
    static const wl_registry_listener listener {Announced, Removed};
    wl_registry_add_listener(registry, &listener, &search);
    // Every global is announced before the answer to this round trip.
    const bool answered = wl_display_roundtrip(display) >= 0;
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    // A failed round trip counts as not offered, even if the name was seen.
    return answered && search.Found;
}
