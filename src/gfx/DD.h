// The graphics library in one include: set-up, surfaces, blits, batches, presentation, palettes, locks,
// fades, restore, pixel effects.
#pragma once

#include "gfx/DDTypes.h"
#include "gfx/device/Batch.h"
#include "gfx/device/Blit.h"
#include "gfx/device/Device.h"
#include "gfx/device/DeviceCaps.h"
#include "gfx/device/Present.h"
#include "gfx/device/Restore.h"
#include "gfx/device/Surface.h"
#include "gfx/device/SurfaceLock.h"
#include "gfx/effects/ColourEffects.h"
#include "gfx/effects/Fade.h"
#include "gfx/effects/GeometricEffects.h"
#include "gfx/pictures/BlendTable.h"
#include "gfx/pictures/Palette.h"
#include "gfx/soft/PixelFormat.h"
#include "gfx/text/DebugPrint.h"
