// The record base: registration, body layout, load with roll-back, save, clear and copy.
#include "data/DataRecord.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>

#include "platform/SjisLiteral.h"
#include "shell/LoadingStop.h"
#include "shell/Report.h"

std::int32_t g_nCurDataVer = kDataVersion;
thread_local std::int32_t g_nFileDataVer = 0;
thread_local std::int32_t g_bNewerDataFile = 0;
thread_local std::int32_t g_bStripCR = 0;
thread_local DataSink g_DataSink;

void cDataRecord::RegisterFields(int) { ClearFieldList(); }

void cDataRecord::ClearFieldList() {
  m_vecField.clear();
  m_vecString.clear();
}

void cDataRecord::AddField(void* member, int count, int width) {
  // Records are copied into lists by the thousand; one allocation for the usual layouts.
  if (m_vecField.capacity() == 0) m_vecField.reserve(16);
  m_vecField.push_back(FieldEntry{member, count, static_cast<std::int8_t>(width)});
}

void cDataRecord::AddString(std::string* member, int count) {
  for (int i = 0; i < count; ++i) m_vecString.push_back(StringEntry{member});
}

bool cDataRecord::Load(cDataFile& file) {
  RegisterFields(g_nFileDataVer);

  // The whole body is checked before any member changes, so a body that fails half-way
  // leaves the record as it was.
  std::int32_t blocks = 0;
  if (!file.ReadInt(blocks)) return false;
  // A count that does not fit the registered layout is a damaged file: surplus blocks would
  // otherwise be read over the first member.
  if (blocks < 0 || static_cast<std::size_t>(blocks) > m_vecField.size())
    return file.Fail("block count does not match the record");
  std::size_t blockBytes = 0;
  for (std::int32_t i = 0; i < blocks; ++i) {
    const FieldEntry& e = m_vecField[static_cast<std::size_t>(i)];
    blockBytes += static_cast<std::size_t>(e.width) * static_cast<std::size_t>(e.count);
  }
  const BYTE* blockData = file.Take(blockBytes);
  if (!blockData) return false;

  std::int32_t strings = 0;
  if (!file.ReadInt(strings)) return false;
  if (strings < 0 || static_cast<std::size_t>(strings) > m_vecString.size())
    return file.Fail("string count does not match the record");
  // Views into the file's bytes, which outlive this call.
  std::vector<std::string_view> texts(static_cast<std::size_t>(strings));
  for (std::string_view& text : texts) {
    std::int32_t length = 0;
    if (!file.ReadInt(length)) return false;
    if (length < 1) return file.Fail("string length below 1");
    if (length == 1) continue;
    const BYTE* bytes = file.Take(static_cast<std::size_t>(length));
    if (!bytes) return false;
    // Without a NUL among its bytes the text would run past its buffer.
    const BYTE* end = static_cast<const BYTE*>(std::memchr(bytes, 0, static_cast<std::size_t>(length)));
    if (!end) return file.Fail("string without its terminating NUL");
    text = std::string_view(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(end - bytes));
  }

  for (std::int32_t i = 0; i < blocks; ++i) {
    const FieldEntry& e = m_vecField[static_cast<std::size_t>(i)];
    const std::size_t size = static_cast<std::size_t>(e.width) * static_cast<std::size_t>(e.count);
    std::memcpy(e.member, blockData, size);
    blockData += size;
  }
  for (std::size_t i = 0; i < texts.size(); ++i) m_vecString[i].member->assign(texts[i]);

  if (g_bStripCR) StripCR();
  if (g_nFileDataVer != g_nCurDataVer) RegisterFields(g_nCurDataVer);
  return true;
}

bool cDataRecord::Save(cDataFile& file) {
  RegisterFields(g_nCurDataVer);
  file.WriteInt(static_cast<std::int32_t>(m_vecField.size()));
  for (const FieldEntry& e : m_vecField)
    file.Write(e.member, static_cast<std::size_t>(e.width) * static_cast<std::size_t>(e.count));

  file.WriteInt(static_cast<std::int32_t>(m_vecString.size()));
  for (const StringEntry& e : m_vecString) {
    std::string& text = *e.member;
    // A saved string never holds a NUL: it ends at its first one, on disk and in memory.
    text.resize(std::strlen(text.c_str()));
    // Texts of any length are written whole: a fixed buffer would cut a long one short.
    if (text.size() >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
      return file.Fail("string too long to be stored");
    file.WriteInt(static_cast<std::int32_t>(text.size() + 1));
    if (!text.empty()) file.Write(text.c_str(), text.size() + 1);
  }
  return file.Ok();
}

int cDataRecord::LoadFromFile(const char* path) { return LoadFromData(OpenDataFileRead(path)); }

int cDataRecord::LoadFromData(DataFilePtr file) {
  if (!file) return 0;
  const std::string path = file->Path();
  const std::int32_t fileVersion = g_nFileDataVer;

  // A load that fails half-way must leave the record as it was: keep its current state in
  // memory, and read it back when the file turns out to be damaged.
  DataFilePtr before = OpenDataBufferWrite();
  Save(*before);

  // Only a whole body counts as read: a damaged file that merely opened would pass for a loaded record.
  if (Load(*file) && CloseDataFile(std::move(file))) return 1;

  const std::int32_t stripCR = g_bStripCR;
  g_bStripCR = 0;
  g_nFileDataVer = g_nCurDataVer;
  DataFilePtr restore = cDataFile::ForReading(before->Bytes(), sizeof(std::int32_t), path);
  if (!Load(*restore)) ReportPrintf("%s: the record could not be restored after a failed load", path.c_str());
  g_bStripCR = stripCR;
  g_nFileDataVer = fileVersion;
  return 0;
}

int cDataRecord::SaveToFile(const char* path) {
  DataFilePtr file = OpenDataFileWrite(path);
  return file && Save(*file) && CloseDataFile(std::move(file));
}

void cDataRecord::Clear() {
  RegisterFields(g_nCurDataVer);
  for (const FieldEntry& e : m_vecField)
    std::memset(e.member, 0, static_cast<std::size_t>(e.width) * static_cast<std::size_t>(e.count));
  for (const StringEntry& e : m_vecString) e.member->clear();
}

void cDataRecord::Copy(cDataRecord& source) {
  if (&source == this) return;
  RegisterFields(g_nCurDataVer);
  source.RegisterFields(g_nCurDataVer);
  // Records of one class have the same layout; anything else is copied only as far as it
  // matches entry by entry.
  const std::size_t fields = std::min(m_vecField.size(), source.m_vecField.size());
  for (std::size_t i = 0; i < fields; ++i) {
    const FieldEntry& to = m_vecField[i];
    const FieldEntry& from = source.m_vecField[i];
    if (to.width != from.width || to.count != from.count) {
      ReportPrintf("Copy: records of different layout (entry %zu)", i);
      return;
    }
    std::memcpy(to.member, from.member, static_cast<std::size_t>(to.width) * static_cast<std::size_t>(to.count));
  }
  const std::size_t strings = std::min(m_vecString.size(), source.m_vecString.size());
  for (std::size_t i = 0; i < strings; ++i) *m_vecString[i].member = *source.m_vecString[i].member;
}

void cDataRecord::StripCR() {
  for (const StringEntry& e : m_vecString) std::erase(*e.member, '\r');
}

void ReportLoadFailure(const char* path) {
  // A read a close stopped did not fail: a box would only hold up the end.
  if (LoadingStopped()) return;
  static constexpr const auto& kFailed = " の読み込みに失敗しました！"_sj;
  static constexpr const auto& kNewer = "\n実行ファイル(.exe)より上位のバージョンのファイルは使用できません。"_sj;
  ReportError("%s%s%s", path ? path : "", kFailed, g_bNewerDataFile ? kNewer : "");
}
