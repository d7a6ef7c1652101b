// Frames checked against small golden crops of a 640 x 480 screen: exact pixels but in text
// boxes (glyphs differ between the back ends' font drawing, so a text box only needs ink) and in
// regions of cells turned under Direct3D (where a pixel may match a neighbour of its place).
// UPDATE_GOLDEN_FRAMES=1 writes the crops under fixtures/frames instead of comparing them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace golden {

constexpr int kScreenW = 640, kScreenH = 480;

// The 32-bit screen modes crops are kept for, by the name their files begin with.
struct Mode {
  const char* name;
  int direct3D;
};
inline constexpr Mode kModes[] = {{"Direct3D32", 1}, {"DirectDraw32", 0}};
inline void PrintTo(const Mode& mode, std::ostream* os) { *os << mode.name; }
// Names a parameterised test's instance after its mode.
inline std::string ModeName(const testing::TestParamInfo<Mode>& info) { return info.param.name; }

struct Box {
  int x = 0, y = 0, w = 0, h = 0;
  bool Has(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
  Box Grown(int m) const { return {x - m, y - m, w + 2 * m, h + 2 * m}; }
};

struct Image {
  int w = 0, h = 0;
  std::vector<std::uint32_t> px;  // 0xRRGGBB
  std::uint32_t At(int x, int y) const { return px[static_cast<std::size_t>(y * w + x)]; }
  std::uint32_t& At(int x, int y) { return px[static_cast<std::size_t>(y * w + x)]; }
};

// A whole screen from its pixels in rows (StageRun::FramePixels).
Image ScreenImage(std::vector<std::uint32_t> pixels);
Image Crop(const Image& from, const Box& b);
bool SaveBmp(const Image& img, const std::filesystem::path& path);
std::optional<Image> LoadBmp(const std::filesystem::path& path);

// The frame under check and the pixels found wrong, kept for a look when any was.
class FrameCheck {
 public:
  explicit FrameCheck(Image frame);
  const Image& Frame() const { return m_frame; }
  std::uint32_t At(int x, int y) const { return m_frame.At(x, y); }
  // Whether the frame shows `want` at (x, y); a wrong pixel is marked.
  bool Expect(int x, int y, std::uint32_t want);
  void Mark(int x, int y) { m_wrong[static_cast<std::size_t>(y * kScreenW + x)] = true; }
  bool AnyWrong() const;
  // Writes the frame, and the frame dimmed with its wrong pixels in a loud colour, into dir; what
  // was written, for the failure message.
  std::string Keep(const std::filesystem::path& dir, const std::string& stem) const;

 private:
  Image m_frame;
  std::vector<bool> m_wrong;
};

struct GoldenCrop {
  const char* name;
  Box box;
  std::vector<Box> text;
  std::vector<Box> turned;
};

bool InAny(const std::vector<Box>& boxes, int x, int y);
// Pixels that count as a glyph's ink.
bool Bright(std::uint32_t p);
// 0 when the box holds some ink; otherwise its pixels are marked wrong, a failure added, and 1.
int CheckInk(FrameCheck& frame, const Box& text);
// The wrong pixels of the crop against fixtures/frames/<mode>_<name>.bmp (-1 when that file is
// missing or of another size); in update mode the crop is written and 0.
int CheckCrop(FrameCheck& frame, const GoldenCrop& crop, const std::string& mode);
// Update mode: the crops are being written, not compared.
bool Updating();

}  // namespace golden
