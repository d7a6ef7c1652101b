// Menu windows made of screen terms of the system data or of a menu's enabled entries: their
// placement and drawing.
#pragma once

#include <vector>

class Font;
class cCmd;
struct DDSURFACEDATA;

// The left edge that centres on x a menu window of terms first to first + count - 1
// (16 pixels per character, one more character for a cursor column).
int GetMenuWindowLeft(int x, int first, int count, int cursor);

// Draws terms first to first + count - 1, one per line, as a text box of `font` (the game's
// 16-pixel font) on the back buffer at x, y: (longest term + cursor column) x 16 pixels wide,
// count x 16 high. Nothing when count is 0.
void DrawMenuWindow(Font& font, int x, int y, int first, int count, int cursor);

// cCmd::GetCenterX: the left edge that centres on `centre` the window DrawCmdMenu draws for list;
// the centre itself when no enabled entry has a caption.
int GetCmdMenuCenterX(int centre, const std::vector<cCmd>& list);

// cCmd::Draw: the captions of the enabled entries of list, one per 16-pixel row after a cursor
// column, in a window of `font` (the caller passes the 16-pixel g_Font[1]) at x, y on surface.
// Nothing when no enabled entry has a caption.
void DrawCmdMenu(Font& font, DDSURFACEDATA* surface, int x, int y, const std::vector<cCmd>& list);
