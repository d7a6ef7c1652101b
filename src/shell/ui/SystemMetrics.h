// The desktop's frame, caption and bar sizes the window geometry adds to a client area, and the
// room a full-screen window's client area has.
#pragma once

// The toolkit draws its own decorations, so these only size the placement arithmetic: values of
// a classic desktop theme, kept in one place.
constexpr int SM_CXFRAME = 4;
constexpr int SM_CYFRAME = 4;
constexpr int SM_CXDLGFRAME = 3;
constexpr int SM_CYDLGFRAME = 3;
constexpr int SM_CYCAPTION = 19;
constexpr int SM_CYMENU = 19;
constexpr int SM_CXVSCROLL = 16;
constexpr int SM_CYHSCROLL = 16;

// What GetSystemMetrics answers; its own type, so a size above cannot be passed by mistake.
enum SystemMetricIndex : int {
  SM_CXFULLSCREEN = 16,  // width of a maximised window's client area: the work area's width
  SM_CYFULLSCREEN = 17,  // its height: the work area's height less a caption
};

int GetSystemMetrics(SystemMetricIndex index);
