// The graphics library in one include: set-up, surfaces, blits, batches, presentation, palettes, locks,
// fades, restore, pixel effects.
#pragma once

#include "gfx/Batch.h"
#include "gfx/BlendTable.h"
#include "gfx/Blit.h"
#include "gfx/ColourEffects.h"
#include "gfx/DDTypes.h"
#include "gfx/Device.h"
#include "gfx/DebugPrint.h"
#include "gfx/DeviceCaps.h"
#include "gfx/Fade.h"
#include "gfx/GeometricEffects.h"
#include "gfx/Palette.h"
#include "gfx/PixelFormat.h"
#include "gfx/Present.h"
#include "gfx/Restore.h"
#include "gfx/Surface.h"
#include "gfx/SurfaceLock.h"
