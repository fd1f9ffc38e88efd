// SPDX-License-Identifier: MIT
#pragma once

// Whether the compositor named by WAYLAND_DISPLAY offers the global Interface (a protocol's
// interface name, such as "zxdg_decoration_manager_v1"); false when none answers. Asked on a
// connection of its own, before Qt connects.
bool CompositorOffers(const char *interface);
