// The picture a window presents: the screen with the mouse cursor laid over it (the screen
// itself never holds the cursor), and which rows differ from the last one presented.
#pragma once

#include "toolkit/screen.h"
#include "toolkit/window/pointer.h"
#include "toolkit/window/scaler.h"
#include "toolkit/window/view.h"

namespace dh {

// The arrow's size in screen pixels. Its tip, the hot spot, is a body pixel one column and one
// row in from its top-left corner, outlined on three sides, so the pixel that shows where the
// arrow points is the pixel a press acts on, on a black button as on a white one.
inline constexpr int kCursorWidth = 10;
inline constexpr int kCursorHeight = 14;
inline constexpr ScreenPoint kCursorHotSpot{1, 1};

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
