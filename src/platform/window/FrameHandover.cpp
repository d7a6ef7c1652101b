// Three frame buffers rotating between the drawing threads and the display thread.
#include "platform/window/FrameHandover.h"

#include <array>
#include <cstring>
#include <memory>
#include <utility>

#include "platform/window/Message.h"

namespace plat {

namespace {

struct FrameSlot {
  // Left uninitialised when it grows: every writer writes the whole frame, and a frame-sized
  // clear first would only touch fresh memory twice.
  std::unique_ptr<std::uint32_t[]> pixels;
  std::size_t capacity = 0;
  int width = 0, height = 0;
  std::size_t Size() const { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height); }
  void Resize(int w, int h) {
    const std::size_t size = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    if (size > capacity) {
      pixels.reset(new std::uint32_t[size]);
      capacity = size;
    }
    width = w;
    height = h;
  }
};

// The buffer being written, the latest finished frame and the one the display thread shows:
// each buffer belongs to one side at a time and only the exchange of indices is locked, so
// neither the writer's copy nor the display's upload holds a lock the other side waits on.
std::array<FrameSlot, 3> g_slots;

// One writer at a time; guards g_writing and the contents of that slot.
std::mutex g_writerMutex;
int g_writing = 0;

// Guards everything below. The contents of g_slots[g_ready] and g_slots[g_shown] are never
// written while they hold those roles; a slot is only written after a Publish has made it the
// writer's, and the mutex orders those writes before any later read by the other side.
std::mutex g_slotMutex;
int g_ready = 1, g_shown = 2;
bool g_readyFresh = false;  // g_ready holds a frame the display thread has not taken yet
bool g_shownValid = false;  // g_shown holds a frame
bool g_handoverOpen = false;
DWORD g_displayThread = 0;

HandoverFrame View(FrameSlot& s) { return HandoverFrame{s.pixels.get(), s.width, s.height}; }

}  // namespace

FrameWriter::FrameWriter(int width, int height) : m_writing(g_writerMutex) {
  bool open;
  {
    std::lock_guard<std::mutex> lock(g_slotMutex);
    open = g_handoverOpen;
  }
  if (!open || width <= 0 || height <= 0) {
    m_writing.unlock();
    return;
  }
  FrameSlot& s = g_slots[static_cast<std::size_t>(g_writing)];
  s.Resize(width, height);
  m_frame = View(s);
}

bool FrameWriter::Publish() {
  if (!m_frame.pixels) return false;
  m_frame = HandoverFrame{};
  DWORD displayThread;
  {
    std::lock_guard<std::mutex> lock(g_slotMutex);
    if (!g_handoverOpen) {
      m_writing.unlock();
      return false;
    }
    // A frame the display thread has not taken yet is dropped: the writer never waits for it.
    std::swap(g_writing, g_ready);
    g_readyFresh = true;
    displayThread = g_displayThread;
  }
  m_writing.unlock();
  WakeThread(displayThread);
  return true;
}

bool FrameWriter::SameAsLast() const {
  if (!m_frame.pixels) return false;
  const FrameSlot* last;
  {
    std::lock_guard<std::mutex> lock(g_slotMutex);
    last = g_readyFresh   ? &g_slots[static_cast<std::size_t>(g_ready)]
           : g_shownValid ? &g_slots[static_cast<std::size_t>(g_shown)]
                          : nullptr;
  }
  // The last frame's pixels are only read, by both sides, until a later Publish: this writer
  // holds the only right to publish, so they stay as they are while compared.
  return last && last->width == m_frame.width && last->height == m_frame.height &&
         std::memcmp(last->pixels.get(), m_frame.pixels, last->Size() * sizeof(std::uint32_t)) == 0;
}

bool PresentFrame(const std::uint32_t* pixels, int width, int height, int pitchBytes) {
  if (!pixels || width <= 0 || height <= 0 || pitchBytes < width * 4) return false;
  FrameWriter writer(width, height);
  if (!writer) return false;
  const auto* row = reinterpret_cast<const unsigned char*>(pixels);
  std::uint32_t* out = writer.Frame().pixels;
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y, row += pitchBytes, out += width) std::memcpy(out, row, rowBytes);
  return writer.Publish();
}

bool GetPresentedFrame(std::uint32_t* pixels, int width, int height) {
  std::lock_guard<std::mutex> lock(g_slotMutex);
  const FrameSlot* s = g_readyFresh   ? &g_slots[static_cast<std::size_t>(g_ready)]
                       : g_shownValid ? &g_slots[static_cast<std::size_t>(g_shown)]
                                      : nullptr;
  if (!s || s->width != width || s->height != height) return false;
  for (std::size_t i = 0; i < s->Size(); ++i) pixels[i] = s->pixels[i] & 0xFFFFFFu;
  return true;
}

void OpenFrames(DWORD displayThread) {
  std::lock_guard<std::mutex> lock(g_slotMutex);
  g_handoverOpen = true;
  g_readyFresh = g_shownValid = false;
  g_displayThread = displayThread;
}

void CloseFrames() {
  std::lock_guard<std::mutex> lock(g_slotMutex);
  g_handoverOpen = false;
}

HandoverFrame TakeFrame(bool& fresh) {
  std::lock_guard<std::mutex> lock(g_slotMutex);
  fresh = g_readyFresh;
  if (fresh) {
    std::swap(g_ready, g_shown);
    g_readyFresh = false;
    g_shownValid = true;
  }
  return g_shownValid ? View(g_slots[static_cast<std::size_t>(g_shown)]) : HandoverFrame{};
}

bool IsFrameWaiting() {
  std::lock_guard<std::mutex> lock(g_slotMutex);
  return g_readyFresh;
}

}  // namespace plat
