// SPDX-License-Identifier: MIT
#include "drawing/GdipError.h"

EGdipError::EGdipError(TGPStatus status, const QString &systemMessage)
    : FStatus(status)
    , FMessage(QStringLiteral("(GDI+ Error) ") + GdipStatusText(int(status), systemMessage))
    , FUtf8(FMessage.toUtf8())
{
}

QString GdipStatusText(int status, const QString &systemMessage)
{
    switch (TGPStatus(status)) {
    case TGPStatus::GenericError:
        return QStringLiteral("Generic Error");
    case TGPStatus::InvalidParameter:
        return QStringLiteral("One of the arguments passed to the method was not valid");
    case TGPStatus::OutOfMemory:
        return QStringLiteral("Out of Memory");
    case TGPStatus::ObjectBusy:
        return QStringLiteral("One of the arguments is already in use in another thread");
    case TGPStatus::InsufficientBuffer:
        return QStringLiteral(
            "The specified buffer is not large enough to hold the data to be received");
    case TGPStatus::NotImplemented:
        return QStringLiteral("Method is not implemented");
    case TGPStatus::Win32Error:
        return QStringLiteral("Win32 Error: ") + systemMessage;
    case TGPStatus::WrongState:
        return QStringLiteral("The object is in an invalid state");
    case TGPStatus::Aborted:
        return QStringLiteral("The method was aborted");
    case TGPStatus::FileNotFound:
        return QStringLiteral("The specified image file or metafile cannot be found");
    case TGPStatus::ValueOverflow:
        return QStringLiteral(
            "The method performed an arithmetic operation that produces a numeric overflow");
    case TGPStatus::AccessDenied:
        return QStringLiteral("A write operation is not allowed on the specified file");
    case TGPStatus::UnknownImageFormat:
        return QStringLiteral("The specified image file format is not known");
    case TGPStatus::FontFamilyNotFound:
        return QStringLiteral("The specified font family cannot be found");
    case TGPStatus::FontStyleNotFound:
        return QStringLiteral("The specified style is not available for the specified font family");
    case TGPStatus::NotTrueTypeFont:
        return QStringLiteral("The specified font is not a TrueType font");
    case TGPStatus::UnsupportedGdiplusVersion:
        return QStringLiteral("The version of GDI+ installed on the system is incompatible with "
                              "the requested version");
    case TGPStatus::GdiplusNotInitialized:
        return QStringLiteral("GDI+ is not initialized");
    case TGPStatus::PropertyNotFound:
        return QStringLiteral("The specified property does not exist in the image");
    case TGPStatus::PropertyNotSupported:
        return QStringLiteral("The specified property is not supported by the format of the image");
    case TGPStatus::ProfileNotFound:
        return QStringLiteral(
            "The color profile required to save an image in CMYK format was not found");
    case TGPStatus::Ok:
        break;
    }
    return QStringLiteral("Unknown error: ") + QString::number(status);
}

void GdipCheck(TGPStatus status)
{
    if (status != TGPStatus::Ok)
        throw EGdipError(status);
}
