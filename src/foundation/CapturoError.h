// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// A failure of a user action or of a system call at the edge of the program. The message is
// already translated and ready to be shown in the message dialog.
class ECapturoError : public std::exception
{
public:
    explicit ECapturoError(QString message)
        : FMessage(std::move(message))
        , FUtf8(FMessage.toUtf8())
    {
    }

    const QString &Message() const noexcept { return FMessage; }
    const char *what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};
