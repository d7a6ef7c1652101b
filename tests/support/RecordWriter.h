// Builds data files of any data version byte by byte, for tests of old layouts and damaged files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

// Every value is appended little-endian with no padding, exactly as the record layer stores it.
// Each append records the offset where it ends, so a test can cut the file at every boundary.
//
//   RecordWriter w;
//   w.Int(100)              // version header
//    .Int(2).Int(7).Short(3) // block count, then the blocks
//    .Int(1).Str("abc");    // string count, then the strings
//   w.WriteTo(path);
class RecordWriter {
 public:
  RecordWriter& Int(std::int32_t value);
  RecordWriter& Short(std::int16_t value);
  RecordWriter& Char(std::int8_t value);
  RecordWriter& Double(double value);
  // A stored string: int32 length + 1, then the text and a NUL; an empty text is the length 1 alone.
  RecordWriter& Str(std::string_view text);
  RecordWriter& Raw(const void* data, std::size_t size);
  RecordWriter& Raw(const std::vector<std::uint8_t>& bytes) { return Raw(bytes.data(), bytes.size()); }

  const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }
  // The offsets where each appended value ends (0 first), in order.
  const std::vector<std::size_t>& Boundaries() const { return m_boundaries; }
  // The first size bytes of the file.
  std::vector<std::uint8_t> Truncated(std::size_t size) const;
  // Writes the bytes to a host path; false when that fails.
  bool WriteTo(const std::filesystem::path& path) const;

 private:
  std::vector<std::uint8_t> m_bytes;
  std::vector<std::size_t> m_boundaries{0};
};
