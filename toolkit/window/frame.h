// The picture a window presents: the screen with the mouse cursor laid over it (the screen
// itself never holds the cursor), and which rows differ from the last one presented.
#pragma once

#include "toolkit/screen.h"
#include "toolkit/window/scaler.h"
#include "toolkit/window/view.h"

namespace dh {

// The arrow's size in screen pixels; its tip, the hot spot, is its top-left pixel.
inline constexpr int kCursorWidth = 8;
inline constexpr int kCursorHeight = 12;

// '#' outline (colour 0), 'o' body (colour 15), ' ' transparent.
extern const char* const kCursorShape[kCursorHeight];

// out = screen, with the arrow's tip at `tip` when visible; the arrow is cut off at the edges.
void compose_frame(const Framebuffer& screen, bool cursor_visible, ScreenPoint tip,
                   Framebuffer& out);

// Marks the rows in which a and b differ; returns how many.
int changed_rows(const Framebuffer& a, const Framebuffer& b, RowFlags& changed);

// The columns in which a and b differ within the marked rows; {0, 0} when they do not.
ColumnSpan changed_columns(const Framebuffer& a, const Framebuffer& b, const RowFlags& changed);

}  // namespace dh
