// SPDX-License-Identifier: MIT
#include "IpcClient.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using TClock = std::chrono::steady_clock;

// Owns one descriptor and closes it when destroyed, so every early return of SendIpcRequest
// releases the socket; copying is deleted so it is closed only once.
class TSocketDescriptor
{
public:
    explicit TSocketDescriptor(int descriptor)
        : FDescriptor(descriptor)
    {
    }
    ~TSocketDescriptor()
    {
        if (FDescriptor >= 0)
            ::close(FDescriptor);
    }
    TSocketDescriptor(const TSocketDescriptor &) = delete;
    TSocketDescriptor &operator=(const TSocketDescriptor &) = delete;
    int Get() const { return FDescriptor; }

private:
    int FDescriptor;
};

// Clamped at 0 so that a passed deadline makes poll return at once instead of waiting without
// limit, as a negative timeout would.
int RemainingMs(TClock::time_point deadline)
{
    const auto left
        = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// The time left is recomputed on each pass, so a retry after a signal never extends the wait
// beyond Deadline. A positive result also covers error and hang-up states; the following send or
// recv reports those.
bool WaitFor(int descriptor, short events, TClock::time_point deadline)
{
    while (true) {
        pollfd entry {descriptor, events, 0};
        const int ready = ::poll(&entry, 1, RemainingMs(deadline));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

bool WriteAll(int descriptor, const char *data, size_t size, TClock::time_point deadline)
{
    while (size > 0) {
        if (!WaitFor(descriptor, POLLOUT, deadline))
            return false;
        // MSG_NOSIGNAL turns a peer that already closed into an error return instead of a SIGPIPE
        // that would end the process.
        const ssize_t written = ::send(descriptor, data, size, MSG_NOSIGNAL);
        if (written < 0) {
            // The socket is non-blocking, so EAGAIN can still follow a poll that reported
            // readiness; the loop simply waits again.
            if (errno == EINTR || errno == EAGAIN)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool ReadAll(int descriptor, char *data, size_t size, TClock::time_point deadline)
{
    while (size > 0) {
        if (!WaitFor(descriptor, POLLIN, deadline))
            return false;
        const ssize_t received = ::recv(descriptor, data, size, 0);
        // Zero bytes means the receiver closed before the whole answer arrived.
        if (received == 0)
            return false;
        if (received < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            return false;
        }
        data += received;
        size -= static_cast<size_t>(received);
    }
    return true;
}

} // namespace

TIpcSendResult SendIpcRequest(
    const QString &socketPath, quint32 tag, const QByteArray &payload, int timeoutMs)
{
    const QByteArray path = socketPath.toLocal8Bit();
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // The last byte of sun_path must stay free for the terminating zero, which the
    // zero-initialised address already provides.
    if (path.size() >= static_cast<qsizetype>(sizeof(address.sun_path)))
        return {TIpcSendStatus::Failed, 0};
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));

    // Non-blocking, so that every write and read below waits through poll and keeps to the
    // deadline.
    TSocketDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (socket.Get() < 0)
        return {TIpcSendStatus::Failed, 0};
    if (::connect(socket.Get(), reinterpret_cast<const sockaddr *>(&address), sizeof(address))
        != 0) {
        // A missing socket file or one with no listener behind it means no instance is running,
        // unlike a failure after a receiver was reached.
        if (errno == ENOENT || errno == ECONNREFUSED)
            return {TIpcSendStatus::NoReceiver, 0};
        return {TIpcSendStatus::Failed, 0};
    }

    // One deadline for writing and reading together, counted from after the connection is made.
    const auto deadline = TClock::now() + std::chrono::milliseconds(timeoutMs);
    // Tag, then byte count, both as native 32-bit values, matching the header TIpcServer reads.
    const quint32 header[2] = {tag, static_cast<quint32>(payload.size())};
    qint64 answer = 0;
    // A receiver may answer before it has read the whole request (a peer it does not serve, a
    // payload over its limit) and close; the writing then fails, but the answer is there to read.
    if (WriteAll(socket.Get(), reinterpret_cast<const char *>(header), sizeof(header), deadline))
        WriteAll(socket.Get(), payload.constData(), static_cast<size_t>(payload.size()), deadline);
    // The answer is read whatever the writes did: eight bytes in the machine's byte order.
    if (!ReadAll(socket.Get(), reinterpret_cast<char *>(&answer), sizeof(answer), deadline))
        return {TIpcSendStatus::Failed, 0};
    return {TIpcSendStatus::Answered, answer};
}
