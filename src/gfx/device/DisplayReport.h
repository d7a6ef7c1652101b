// The display description of the run log: the mode the graphics library set and what its adapter answers.
#pragma once

#include <string>

// Total and free video memory in whole megabytes; both 0 without a DirectDraw object.
void GetVidMemMB(int* total, int* free);

// Appends the display description once the graphics library has started; 0 when the run log
// cannot be opened. withFormats adds the Direct3D adapter's table of surface and texture usages.
int ReportDisplayInfo(int withFormats);

// The Direct3D part of the description, appended to text: the adapter's memory, identity, limits
// and texture rules, and with withFormats the usage table.
void ReportDeviceCaps(std::string& text, int withFormats);
