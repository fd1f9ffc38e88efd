// SPDX-License-Identifier: MIT
#include "SingleInstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

TSingleInstanceLock::~TSingleInstanceLock()
{
    if (FDescriptor >= 0)
        ::close(FDescriptor);
}

bool TSingleInstanceLock::TryAcquire(const QString &lockFilePath)
{
    // A lock already held is kept; the path is not opened again.
    if (FDescriptor >= 0)
        return true;
    // O_NOFOLLOW refuses a link in the lock file's place; O_CLOEXEC keeps the descriptor, and with
    // it the lock, out of programs this process starts.
    const int descriptor = ::open(
        lockFilePath.toLocal8Bit().constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0)
        return false;
    // LOCK_NB returns at once with an error when another process holds the lock, instead of
    // waiting for it.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        ::close(descriptor);
        return false;
    }
    FDescriptor = descriptor;
    return true;
}
