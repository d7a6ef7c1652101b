// Data files in memory: bounded reads, the version header, and whole-file atomic writes.
#include "data/DataRecordFile.h"

#include <bit>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "data/DataRecord.h"
#include "platform/FileFailure.h"
#include "platform/Path.h"
#include "shell/Format.h"
#include "shell/Report.h"

static_assert(std::endian::native == std::endian::little, "records are stored as little-endian memory images");

namespace {
// Paths are kept in 260-byte buffers by the data's conventions.
constexpr std::size_t kMaxPath = 260;

// A path the player chose is no path of the data: no 260-byte buffer holds it.
bool PathUsable(const char* path, plat::PathScope scope) {
  if (!path || !*path) return false;
  if (scope == plat::PathScope::GameFolder && std::strlen(path) >= kMaxPath) {
    ReportPrintf("%s: path too long for a data file", path);
    return false;
  }
  return true;
}
}  // namespace

std::unique_ptr<cDataFile> cDataFile::ForReading(std::vector<BYTE> bytes, std::size_t pos, std::string path) {
  std::unique_ptr<cDataFile> file(new cDataFile(false, std::move(path), plat::PathScope::GameFolder));
  file->m_vecBytes = std::move(bytes);
  file->m_nPos = pos <= file->m_vecBytes.size() ? pos : file->m_vecBytes.size();
  return file;
}

std::unique_ptr<cDataFile> cDataFile::ForWriting(std::string path, plat::PathScope scope) {
  return std::unique_ptr<cDataFile>(new cDataFile(true, std::move(path), scope));
}

bool cDataFile::Read(void* out, std::size_t size) {
  const BYTE* p = Take(size);
  if (!p) return false;
  if (size) std::memcpy(out, p, size);
  return true;
}

bool cDataFile::ReadInt(std::int32_t& value) { return Read(&value, sizeof value); }

const BYTE* cDataFile::Take(std::size_t size) {
  if (m_bFailed || m_bWriting) return nullptr;
  if (size > Remaining()) {
    Fail("file ends inside a value");
    return nullptr;
  }
  const BYTE* p = m_vecBytes.data() + m_nPos;
  m_nPos += size;
  return p;
}

void cDataFile::Write(const void* data, std::size_t size) {
  if (!m_bWriting || !size) return;
  const BYTE* p = static_cast<const BYTE*>(data);
  m_vecBytes.insert(m_vecBytes.end(), p, p + size);
}

void cDataFile::WriteInt(std::int32_t value) { Write(&value, sizeof value); }

bool cDataFile::Fail(const char* reason) {
  if (!m_bFailed) {
    m_bFailed = true;
    std::string damage = "damaged data file, ";
    AppendFormat(damage, "%s (at byte %zu)", reason, m_nPos);
    ReportPrintf("%s: %s", m_strPath.c_str(), damage.c_str());
    // A box that names the file says what is wrong with it, as the run log does.
    plat::NoteFileDamage(m_strPath, std::move(damage));
  }
  return false;
}

DataFilePtr OpenDataBufferRead(std::vector<BYTE> bytes, const char* path) {
  std::int32_t version = 0;
  if (bytes.size() < sizeof version) {
    g_bNewerDataFile = 0;
    ReportPrintf("%s: damaged data file, no version header", path);
    plat::NoteFileDamage(path, "damaged data file, no version header");
    return nullptr;
  }
  std::memcpy(&version, bytes.data(), sizeof version);
  g_nFileDataVer = version;
  if (static_cast<std::uint32_t>(version) > static_cast<std::uint32_t>(g_nCurDataVer)) {
    g_bNewerDataFile = 1;
    std::string refusal;
    AppendFormat(refusal, "data version %u is newer than %d, the file is not read", static_cast<unsigned>(version),
                 g_nCurDataVer);
    ReportPrintf("%s: %s", path, refusal.c_str());
    plat::NoteFileDamage(path, std::move(refusal));
    return nullptr;
  }
  g_bNewerDataFile = 0;
  return cDataFile::ForReading(std::move(bytes), sizeof version, path);
}

DataFilePtr OpenDataFileRead(const char* path, plat::PathScope scope) {
  // A refusal of an earlier file must not be reported for one that cannot be read at all.
  g_bNewerDataFile = 0;
  if (!PathUsable(path, scope)) return nullptr;
  std::vector<BYTE> bytes;
  if (!plat::ReadWholeFile(path, bytes, scope)) {
    // The callers' messages name the file; only the system knows why it could not be read.
    ReportPrintf("%s: the file cannot be read (%s)", path, std::generic_category().message(errno).c_str());
    return nullptr;
  }
  return OpenDataBufferRead(std::move(bytes), path);
}

DataFilePtr OpenDataFileWrite(const char* path, plat::PathScope scope) {
  if (!PathUsable(path, scope)) {
    ReportPrintf("%s: the file could not be written", path ? path : "");
    return nullptr;
  }
  DataFilePtr file = cDataFile::ForWriting(path, scope);
  file->WriteInt(g_nCurDataVer);
  return file;
}

DataFilePtr OpenDataBufferWrite() {
  DataFilePtr file = cDataFile::ForWriting(std::string());
  file->WriteInt(g_nCurDataVer);
  return file;
}

int CloseDataFile(DataFilePtr file) {
  if (!file) return 0;
  if (!file->Ok()) return 0;
  if (!file->IsWriting() || file->Path().empty()) return 1;
  if (!plat::WriteFileAtomic(file->Path(), file->Bytes().data(), file->Bytes().size(), file->Scope())) {
    ReportPrintf("%s: the file could not be written", file->Path().c_str());
    return 0;
  }
  return 1;
}
