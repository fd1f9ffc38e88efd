// SPDX-License-Identifier: MIT
#pragma once

// xcb helpers shared by the X11 sources of this library; never included outside it.

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

struct TXcbFree
{
    void operator()(void *pointer) const noexcept { std::free(pointer); }
};

// A reply or error of xcb, which the caller must free with free().
template <typename T> using TXcbReply = std::unique_ptr<T, TXcbFree>;

// Waits for the reply of Cookie with the matching xcb_*_reply function. The error, if any, is
// freed; callers that care test for an empty reply.
template <typename Reply, typename Cookie>
TXcbReply<Reply> XcbReply(xcb_connection_t *connection, Cookie cookie,
    Reply *(*replyFunction)(xcb_connection_t *, Cookie, xcb_generic_error_t **))
{
    xcb_generic_error_t *error = nullptr;
    TXcbReply<Reply> reply(replyFunction(connection, cookie, &error));
    std::free(error);
    return reply;
}
