// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

enum class TGPStatus
{
    Ok,
    GenericError,
    InvalidParameter,
    OutOfMemory,
    ObjectBusy,
    InsufficientBuffer,
    NotImplemented,
    Win32Error,
    WrongState,
    Aborted,
    FileNotFound,
    ValueOverflow,
    AccessDenied,
    UnknownImageFormat,
    FontFamilyNotFound,
    FontStyleNotFound,
    NotTrueTypeFont,
    UnsupportedGdiplusVersion,
    GdiplusNotInitialized,
    PropertyNotFound,
    PropertyNotSupported,
    ProfileNotFound
};

// The failure of a drawing operation. Callers that save or encode catch it and show their own
// message; the text here is for logs and for errors nobody expected.
class EGdipError : public std::exception
{
public:
    // systemMessage completes the text of Win32Error (the reason the system gave).
    explicit EGdipError(TGPStatus status, const QString &systemMessage = {});

    TGPStatus Status() const noexcept { return FStatus; }
    const QString &Message() const noexcept { return FMessage; }
    const char *what() const noexcept override { return FUtf8.constData(); }

private:
    TGPStatus FStatus;
    QString FMessage;
    QByteArray FUtf8;
};

// The text after "(GDI+ Error) " for a status; numbers outside the table are "Unknown error: n".
QString GdipStatusText(int status, const QString &systemMessage = {});

// Raises EGdipError unless status is Ok; every operation of the layer reports through this.
void GdipCheck(TGPStatus status);
