// Test-side writer of data\System.dat files of any data version, with the stored layout of every member.
#pragma once

#include <climits>
#include <vector>

#include "data/system/SystemData.h"
#include "support/RecordWriter.h"

// One numeric block of the record body, in file order: stored by files of versions from to
// until. olderValue is what a file that does not store it leaves in the member after the
// load (given the file's version and the loaded record); null: the member keeps its default.
struct SystemDatRow {
  const char* name;
  int cSystemData::*intMember;    // null for the colour bytes and the scratch cell
  BYTE cSystemData::*byteMember;  // the three colour components
  int from;
  int until;
  int (*olderValue)(int version, const cSystemData& loaded);
};

// The 87 members of version 912 and the scratch int32 of versions 221 to 259.
const std::vector<SystemDatRow>& SystemDatRows();

// The file an editor of `version` writes for src: header, body, and the extras that version
// stores, each element in its own version's layout. extraOffsets, when given, receives the
// offset of each stored extra's count, in file order.
RecordWriter WriteSystemDat(const cSystemData& src, int version, std::vector<std::size_t>* extraOffsets = nullptr);
