// SPDX-License-Identifier: MIT
#pragma once

// The whole drawing layer in one include, for code that draws a lot.
#include "drawing/GPBrush.h"
#include "drawing/GPGraphics.h"
#include "drawing/GPGraphicsPath.h"
#include "drawing/GPImage.h"
#include "drawing/GPImageAttributes.h"
#include "drawing/GPImageCodecs.h"
#include "drawing/GPLineCap.h"
#include "drawing/GPLinearGradientBrush.h"
#include "drawing/GPMatrix.h"
#include "drawing/GPPathGradientBrush.h"
#include "drawing/GPPen.h"
#include "drawing/GPRegion.h"
#include "drawing/GPText.h"
#include "drawing/GdipError.h"
#include "drawing/GdipTypes.h"
