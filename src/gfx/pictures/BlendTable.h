// The 8-bit colour blend table and its file.
#pragma once

#include <cstddef>

#include "platform/Types.h"

constexpr std::size_t kBlendTableSize = 65536;

// Entry s + d * 256: the palette index written when index s is drawn translucently over index d.
extern BYTE BlendTable[kBlendTableSize];

// Reads a blend table file (its 65536 entries in order, no header) into lpTable; false, with the
// table unchanged, when the file cannot be opened or is shorter. Direct3D: true, nothing read.
bool DDLoadBlendTable(BYTE* lpTable, const char* szFile);

// Writes the 65536 entries of lpTable as a blend table file, replacing any old one whole; false
// (the reason in the run log) when it cannot be written.
bool DDSaveBlendTable(const BYTE* lpTable, const char* szFile);
