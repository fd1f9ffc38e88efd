// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

// Whether an encoded picture ends before the picture it declares is complete.
//
// Most decoders refuse missing data by themselves (PNG, TIFF, WebP, PPM, ICO). The JPEG decoder
// instead fills what is missing with grey and reports success, and the BMP decoder leaves the
// missing rows black: this walks their structure to tell. A JPEG is whole when its end-of-image
// marker follows its last segment; an uncompressed BMP when its file holds every row it declares
// (a run-length encoded one cannot be told without decoding it). Data of any other format, or
// too damaged to walk, answers false and is left to the decoder.
bool IsImageDataCutShort(const QByteArray &data);
