// The temporary working folder of a test under its other name; see ScratchDir.
#pragma once

#include "support/ScratchDir.h"

using ScopedWorkDir = ScratchDir;
