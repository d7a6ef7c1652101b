// The test-side data file writer.
#include "support/RecordWriter.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace {
// Collects values as bytes in one growing vector, from which a test takes a whole or shortened
// file. The typed appends go through this helper, then note the new end as a boundary; they return
// the writer so that calls can be chained.
template <class T>
void AppendLittleEndian(std::vector<std::uint8_t>& out, T value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof value);
  for (std::size_t i = 0; i < sizeof value; ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}
}  // namespace

RecordWriter& RecordWriter::Int(std::int32_t value) {
  AppendLittleEndian(m_bytes, value);
  m_boundaries.push_back(m_bytes.size());
  return *this;
}

RecordWriter& RecordWriter::Short(std::int16_t value) {
  AppendLittleEndian(m_bytes, value);
  m_boundaries.push_back(m_bytes.size());
  return *this;
}

RecordWriter& RecordWriter::Char(std::int8_t value) {
  AppendLittleEndian(m_bytes, value);
  m_boundaries.push_back(m_bytes.size());
  return *this;
}

RecordWriter& RecordWriter::Double(double value) {
  AppendLittleEndian(m_bytes, value);
  m_boundaries.push_back(m_bytes.size());
  return *this;
}

RecordWriter& RecordWriter::Str(std::string_view text) {
  // The length and the text are separate appends with a boundary each: on a new writer, "abc" ends
  // them at 4 and 8.
  Int(static_cast<std::int32_t>(text.size() + 1));
  if (!text.empty()) {
    m_bytes.insert(m_bytes.end(), text.begin(), text.end());
    m_bytes.push_back(0);
    m_boundaries.push_back(m_bytes.size());
  }
  return *this;
}

RecordWriter& RecordWriter::Raw(const void* data, std::size_t size) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  m_bytes.insert(m_bytes.end(), p, p + size);
  m_boundaries.push_back(m_bytes.size());
  return *this;
}

std::vector<std::uint8_t> RecordWriter::Truncated(std::size_t size) const {
  // A size beyond the end is cut to the whole file.
  return {m_bytes.begin(), m_bytes.begin() + static_cast<std::ptrdiff_t>(std::min(size, m_bytes.size()))};
}

bool RecordWriter::WriteTo(const std::filesystem::path& path) const {
  std::error_code ec;
  // An error here is not reported by itself; without the folder the stream fails to open and the
  // result is false.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(m_bytes.data()), static_cast<std::streamsize>(m_bytes.size()));
  // Flushing first lets a failure to write buffered bytes show in the result.
  return static_cast<bool>(out.flush());
}
