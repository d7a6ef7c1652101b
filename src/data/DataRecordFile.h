// The byte stream that records are read from and written to: a whole data file held in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Path.h"
#include "platform/Types.h"

// A data file being read (its bytes after the version header) or written (the bytes so far,
// header included). Reads are all-or-nothing: a read that asks for more bytes than remain
// reads nothing and marks the file damaged, and every later read fails too, so a record
// never takes half a value and a count can always be checked against what remains.
class cDataFile {
 public:
  static std::unique_ptr<cDataFile> ForReading(std::vector<BYTE> bytes, std::size_t pos, std::string path);
  static std::unique_ptr<cDataFile> ForWriting(std::string path, plat::PathScope scope = plat::PathScope::GameFolder);

  bool IsWriting() const { return m_bWriting; }
  bool Ok() const { return !m_bFailed; }
  const std::string& Path() const { return m_strPath; }
  plat::PathScope Scope() const { return m_eScope; }

  std::size_t Remaining() const { return m_vecBytes.size() - m_nPos; }
  bool Read(void* out, std::size_t size);
  bool ReadInt(std::int32_t& value);
  // The next size bytes in place (valid until the file is destroyed); null when fewer remain.
  const BYTE* Take(std::size_t size);

  void Write(const void* data, std::size_t size);
  void WriteInt(std::int32_t value);
  // Everything written so far, header included.
  const std::vector<BYTE>& Bytes() const { return m_vecBytes; }

  // Marks the file damaged and logs the reason with the path and position (once). Returns false.
  bool Fail(const char* reason);

 private:
  cDataFile(bool writing, std::string path, plat::PathScope scope)
      : m_bWriting(writing), m_strPath(std::move(path)), m_eScope(scope) {}

  bool m_bWriting;
  bool m_bFailed = false;
  std::string m_strPath;
  plat::PathScope m_eScope;  // where the file written may lie
  std::vector<BYTE> m_vecBytes;
  std::size_t m_nPos = 0;
};

using DataFilePtr = std::unique_ptr<cDataFile>;

// Opens a data file for reading and reads its version header into g_nFileDataVer. Null when
// the path is empty or too long, the file cannot be read or is shorter than its header, or its
// version is above g_nCurDataVer (then g_bNewerDataFile is 1; otherwise it becomes 0). A path of
// the game's data stays inside the game folder and its 260-byte buffers; one the player chose
// (PathScope::Anywhere, from HostPathToChosenPath) may lead anywhere and be of any length.
DataFilePtr OpenDataFileRead(const char* path, plat::PathScope scope = plat::PathScope::GameFolder);
// The same over bytes already in memory (a whole file, header included); path names it in logs.
DataFilePtr OpenDataBufferRead(std::vector<BYTE> bytes, const char* path);
// Starts a data file to be written at path, with g_nCurDataVer as its header. Nothing reaches
// the disk until CloseDataFile. Null, after a line in the run log, for an empty or too long
// path (scope as for OpenDataFileRead). A null or empty path is allowed only through
// OpenDataBufferWrite.
DataFilePtr OpenDataFileWrite(const char* path, plat::PathScope scope = plat::PathScope::GameFolder);
// A data file written only to memory (read it back with Bytes()).
DataFilePtr OpenDataBufferWrite();
// Ends a file. A file being written goes to disk as a whole through a temporary file and a
// rename, so a failed save never leaves a half-written file. 1 when the file was read or
// written without fault, 0 otherwise (also for null).
int CloseDataFile(DataFilePtr file);
