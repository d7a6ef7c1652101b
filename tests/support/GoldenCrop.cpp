// Golden crops of a screen: reading and writing them, and checking a frame against them.
#include "support/GoldenCrop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "gfx/device/Device.h"
#include "gfx/pictures/BitmapPicture.h"
#include "gfx/pictures/BitmapWrite.h"

namespace golden {
namespace {

// Cuts boxes out of a frame and either stores them as bitmaps or compares them with the ones
// stored earlier. CheckCrop drives the comparison: it loads the stored crop, has CheckInk look at
// the text boxes, then goes through the remaining pixels one by one. Wrong pixels are marked in
// the FrameCheck passed in, so the marks of several crops add up on one frame until Keep writes
// them out as a picture.
constexpr std::uint32_t kLoud = 0xFF0000;
// Bright pixels a text box must hold to count as written: the lives' dash has four.
constexpr int kMinInk = 3;

// Whether `want` shows within one pixel of (x, y) in img.
bool NearBy(const Image& img, int x, int y, std::uint32_t want) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int px = x + dx, py = y + dy;
      // Places outside the image are skipped, so a corner pixel has four candidates instead of
      // nine.
      if (px >= 0 && py >= 0 && px < img.w && py < img.h && img.At(px, py) == want) return true;
    }
  return false;
}

}  // namespace

bool InAny(const std::vector<Box>& boxes, int x, int y) {
  return std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) { return b.Has(x, y); });
}

Image ScreenImage(std::vector<std::uint32_t> pixels) { return Image{kScreenW, kScreenH, std::move(pixels)}; }

Image Crop(const Image& from, const Box& b) {
  Image img{b.w, b.h, {}};
  for (int y = 0; y < b.h; ++y)
    for (int x = 0; x < b.w; ++x) img.px.push_back(from.At(b.x + x, b.y + y));
  return img;
}

bool SaveBmp(const Image& img, const std::filesystem::path& path) {
  BitmapImage bmp;
  bmp.nWidth = img.w;
  bmp.nHeight = img.h;
  bmp.nBitCount = 24;
  // An Image carries no alpha, so each pixel is made opaque here: 0x102030 becomes 0xFF102030.
  // LoadBmp strips it again, which lets both sides compare equal.
  for (std::uint32_t p : img.px) bmp.vecPixel.push_back(0xFF000000u | p);
  std::vector<BYTE> bytes;
  if (!WriteBmp(bmp, 24, false, bytes)) return false;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

std::optional<Image> LoadBmp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<BYTE> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  BitmapImage bmp;
  if (bytes.empty() || ReadBmp(bytes.data(), bytes.size(), bmp) != BmpError::None) return std::nullopt;
  Image img{bmp.nWidth, bmp.nHeight, {}};
  for (DWORD p : bmp.vecPixel) img.px.push_back(p & 0xFFFFFFu);
  return img;
}

// The size is read from m_frame, since the parameter has been moved from by then; this needs
// m_frame declared before m_wrong.
FrameCheck::FrameCheck(Image frame) : m_frame(std::move(frame)), m_wrong(m_frame.px.size(), false) {}

bool FrameCheck::Expect(int x, int y, std::uint32_t want) {
  if (m_frame.At(x, y) == want) return true;
  Mark(x, y);
  return false;
}

bool FrameCheck::AnyWrong() const { return std::find(m_wrong.begin(), m_wrong.end(), true) != m_wrong.end(); }

std::string FrameCheck::Keep(const std::filesystem::path& dir, const std::string& stem) const {
  Image diff = m_frame;
  // The shift quarters each channel and the mask drops the bits that slid in from the channel
  // above: 0xFF8040 becomes 0x3FE010, then 0x3F2010.
  for (std::size_t i = 0; i < diff.px.size(); ++i) diff.px[i] = m_wrong[i] ? kLoud : (diff.px[i] >> 2) & 0x3F3F3Fu;
  const auto actual = dir / (stem + "_actual.bmp"), marked = dir / (stem + "_diff.bmp");
  if (!SaveBmp(m_frame, actual) || !SaveBmp(diff, marked)) return "nothing: " + dir.string() + " is not writable";
  return actual.string() + " and " + marked.string();
}

// All three channels must reach 0xC0, so white counts but a pure yellow, 0xFFFF00, does not.
bool Bright(std::uint32_t p) { return (p >> 16 & 0xFF) >= 0xC0 && (p >> 8 & 0xFF) >= 0xC0 && (p & 0xFF) >= 0xC0; }

int CheckInk(FrameCheck& frame, const Box& text) {
  int ink = 0;
  for (int y = text.y; y < text.y + text.h; ++y)
    for (int x = text.x; x < text.x + text.w; ++x) ink += Bright(frame.At(x, y));
  // A box without enough ink adds one to the caller's count, however many pixels are marked for
  // it.
  if (ink >= kMinInk) return 0;
  for (int y = text.y; y < text.y + text.h; ++y)
    for (int x = text.x; x < text.x + text.w; ++x) frame.Mark(x, y);
  ADD_FAILURE() << "no text in the box at " << text.x << "," << text.y;
  return 1;
}

bool Updating() { return std::getenv("UPDATE_GOLDEN_FRAMES") != nullptr; }

int CheckCrop(FrameCheck& frame, const GoldenCrop& crop, const std::string& mode) {
  const std::filesystem::path golden =
      std::filesystem::path(PLAYER_FIXTURES) / "frames" / (mode + "_" + crop.name + ".bmp");
  // Update mode returns before the stored file is read and before any ink check, so a missing or
  // outdated crop does not stop it from being written anew.
  if (Updating()) {
    EXPECT_TRUE(SaveBmp(Crop(frame.Frame(), crop.box), golden)) << golden;
    return 0;
  }
  const std::optional<Image> want = LoadBmp(golden);
  if (!want || want->w != crop.box.w || want->h != crop.box.h) {
    ADD_FAILURE() << golden << " is missing or of another size: run once with UPDATE_GOLDEN_FRAMES=1";
    return -1;
  }
  int wrong = 0;
  for (const Box& text : crop.text) wrong += CheckInk(frame, text);
  for (int y = 0; y < crop.box.h; ++y)
    for (int x = 0; x < crop.box.w; ++x) {
      const int fx = crop.box.x + x, fy = crop.box.y + y;
      if (InAny(crop.text, fx, fy)) continue;
      const std::uint32_t expected = want->At(x, y), shown = frame.At(fx, fy);
      if (shown == expected) continue;
      // Either direction is enough: the expected colour lies next to this place in the frame, or
      // the shown colour lies next to it in the stored crop. The frame is searched at (fx, fy) and
      // the crop at (x, y).
      if (lpDTCon && InAny(crop.turned, fx, fy) &&
          (NearBy(frame.Frame(), fx, fy, expected) || NearBy(*want, x, y, shown)))
        continue;
      frame.Mark(fx, fy);
      ++wrong;
    }
  return wrong;
}

}  // namespace golden
