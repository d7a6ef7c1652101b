// The hand-over of finished frames from the drawing threads to the window.
#pragma once

#include <cstdint>
#include <mutex>

#include "platform/Types.h"

namespace plat {

// A frame as handed over: width x height pixels 0x?RRGGBB in rows of width (the top byte is
// ignored).
struct HandoverFrame {
  std::uint32_t* pixels = nullptr;
  int width = 0, height = 0;
};

// Writes the next frame straight into a buffer of the hand-over, so a frame is copied once on
// its way to the window: the writer fills its own buffer without the lock the display thread
// takes, and Publish makes it the latest frame. One writer at a time, from any thread: a second
// waits until the first is published or dropped (destroyed unpublished).
class FrameWriter {
 public:
  FrameWriter(int width, int height);
  ~FrameWriter() = default;
  FrameWriter(const FrameWriter&) = delete;
  FrameWriter& operator=(const FrameWriter&) = delete;

  // False without a window or for an empty size: there is nothing to write then.
  explicit operator bool() const { return m_frame.pixels != nullptr; }
  // The frame's pixels, rows of width; valid until Publish or destruction.
  const HandoverFrame& Frame() const { return m_frame; }
  // Hands the frame over; false when there is nothing to hand over or the window closed meanwhile.
  bool Publish();
  // Whether the frame written holds the same pixels as the last one handed over: a still picture
  // (a title, a menu, a map) need not be shown again, and dropping the writer unpublished spares
  // the display its upload and present.
  bool SameAsLast() const;

 private:
  std::unique_lock<std::mutex> m_writing;
  HandoverFrame m_frame;
};

// Copies a finished frame (pixels 0x00RRGGBB, rows of pitchBytes) for the main thread to show
// scaled in the window. Callable from any thread; returns false when there is no window.
bool PresentFrame(const std::uint32_t* pixels, int width, int height, int pitchBytes);

// The last frame handed over (0x00RRGGBB), for tests: false when none has been presented or it
// has another size. Any thread.
bool GetPresentedFrame(std::uint32_t* pixels, int width, int height);

// The display's side. OpenFrames starts taking frames for `displayThread` (woken on each one)
// and forgets earlier ones; CloseFrames refuses frames from then on.
void OpenFrames(DWORD displayThread);
void CloseFrames();
// Display thread: the latest frame, swapped in when a newer one waits (`fresh` then true);
// pixels stay valid and unchanged until the next call. Empty before the first frame.
HandoverFrame TakeFrame(bool& fresh);
// A frame handed over since the last TakeFrame.
bool IsFrameWaiting();

}  // namespace plat
