// Picture records of Picture.dat, and the name-and-file layout the other media records share.
#pragma once

#include <cstdint>
#include <string>

#include "data/DataRecord.h"

// A picture the picture command shows: a name and its file.
class cPictureData : public cDataRecord {
 public:
  cPictureData();
  void RegisterFields(int version) override { RegisterNameAndFile(version, 151); }
  // Files before 153 deliver the reserved value as 0.
  bool Load(cDataFile& file) override;

  std::string m_strName;
  std::int32_t m_nReserved;  // stored and copied, read nowhere
  std::string m_strFile;

 protected:
  // Empties the lists and declares the reserved value (from version reservedFrom), the name and the file.
  void RegisterNameAndFile(int version, int reservedFrom);
};
