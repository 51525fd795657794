#include "toolkit/web/web_page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "toolkit/screen.h"

namespace dh::web {

namespace {

// clang-format off
EM_JS(void, js_show_message, (const char* text, int kind), {
  Module.dhShowMessage(UTF8ToString(text), ["info", "warning", "error"][kind]);
});

// subarray is a view into the heap, not a copy, so the hook has to use the pixels before it
// returns; the cursor image and downloads are copied with slice instead.
EM_JS(void, js_present, (const void* rgba, int bytes), {
  Module.dhPresent(HEAPU8.subarray(rgba, rgba + bytes));
});

EM_JS(void, js_set_cursor_image, (const void* rgba, int width, int height), {
  Module.dhSetCursorImage(HEAPU8.slice(rgba, rgba + width * height * 4), width, height);
});

EM_JS(void, js_draw_cursor, (int visible, int column, int row), {
  Module.dhDrawCursor(visible !== 0, column, row);
});

EM_JS(void, js_read_stage, (double* out), {
  var stage = document.getElementById("stage");
  var rect = stage.getBoundingClientRect();
  var i = out >> 3;
  HEAPF64[i] = rect.width;
  HEAPF64[i + 1] = rect.height;
  HEAPF64[i + 2] = rect.left;
  HEAPF64[i + 3] = rect.top;
  HEAPF64[i + 4] = window.devicePixelRatio || 1;
  var mode = Module.dhViewMode ? Module.dhViewMode() : {};
  HEAPF64[i + 5] = mode.square ? 1 : 0;
  HEAPF64[i + 6] = mode.whole ? 1 : 0;
});

EM_JS(void, js_place_canvases, (double left, double top, double width, double height), {
  Module.dhPlaceCanvases(left, top, width, height);
});

EM_JS(void, js_toggle_fullscreen, (), {
  Module.dhToggleFullscreen();
});

EM_JS(void, js_download, (const char* name, const void* bytes, int length, const char* mime), {
  Module.dhDownload(UTF8ToString(name), HEAPU8.slice(bytes, bytes + length), UTF8ToString(mime));
});

EM_JS(void, js_download_screenshot, (const char* name), {
  Module.dhDownloadScreenshot(UTF8ToString(name));
});

EM_JS(void, js_tell_reads_keys, (int reads_keys), {
  document.dispatchEvent(new CustomEvent("drifthaul-reads-keys", {detail: reads_keys !== 0}));
});

EM_JS(int, js_page_hidden, (), {
  return document.hidden ? 1 : 0;
});

EM_JS(int, js_asks_to_continue, (), {
  return new URLSearchParams(window.location.search).has("continue") ? 1 : 0;
});

EM_JS(int, js_control_has_focus, (), {
  var focused = document.activeElement;
  return focused && focused.closest && focused.closest("#bar") ? 1 : 0;
});

EM_JS(int, js_pointer_was_touch, (), {
  return Module.dhPointerWasTouch ? 1 : 0;
});

// A sleep that input can end early: the page's input handlers call js_wake_sleeper.
EM_ASYNC_JS(void, js_sleep, (double ms), {
  await new Promise(function(resolve) {
    // The timer and js_wake_sleeper share this resolve, and the first call wins. After an early
    // wake the old timer still fires, but it resolves a settled promise and can't cut a later
    // sleep short. There is one slot, so only one sleep can be woken at a time.
    Module.dhWakeSleeper = resolve;
    setTimeout(resolve, ms);
  });
  Module.dhWakeSleeper = null;
});

// Does nothing when no sleep is in progress; the wake is not remembered for the next one.
EM_JS(void, js_wake_sleeper, (), {
  var wake = Module.dhWakeSleeper;
  Module.dhWakeSleeper = null;
  if (wake) wake();
});

// Resolves when the page is shown again: at once, not at the next timer a hidden page is
// allowed (browsers hold those back to once a second or less).
EM_ASYNC_JS(void, js_wait_until_shown, (), {
  await new Promise(function(resolve) {
    if (!document.hidden) return resolve();
    var shown = function() {
      if (document.hidden) return;
      // Removed once it has served, or every wait would leave another listener on the document.
      document.removeEventListener("visibilitychange", shown);
      resolve();
    };
    document.addEventListener("visibilitychange", shown);
  });
});
// clang-format on

}  // namespace

void show_page_message(const std::string& text, MessageKind kind) {
  // The kind's number indexes the stub's list of names, so the enum's order must match info,
  // warning, error.
  js_show_message(text.c_str(), static_cast<int>(kind));
}

void present_pixels(const std::uint32_t* rgba) {
  js_present(rgba, kScreenWidth * kScreenHeight * 4);
}

void set_cursor_image(const std::vector<std::uint32_t>& rgba, int width, int height) {
  js_set_cursor_image(rgba.data(), width, height);
}

void draw_cursor(bool visible, int column, int row) {
  js_draw_cursor(visible ? 1 : 0, column, row);
}

Stage read_stage() {
  double values[7] = {0, 0, 0, 0, 1, 0, 0};
  js_read_stage(values);
  const double ratio = values[4] > 0 ? values[4] : 1.0;
  Stage stage;
  stage.width = static_cast<int>(values[0] * ratio + 0.5);
  stage.height = static_cast<int>(values[1] * ratio + 0.5);
  stage.left = values[2];
  stage.top = values[3];
  stage.pixel_ratio = ratio;
  stage.mode = {values[5] != 0, values[6] != 0};
  return stage;
}

void place_canvases(const ViewRect& image, double pixel_ratio) {
  js_place_canvases(image.x / pixel_ratio, image.y / pixel_ratio, image.w / pixel_ratio,
                    image.h / pixel_ratio);
}

void toggle_page_fullscreen() {
  js_toggle_fullscreen();
}

void download_file(const std::string& name, const std::vector<std::uint8_t>& bytes,
                   const std::string& mime_type) {
  js_download(name.c_str(), bytes.data(), static_cast<int>(bytes.size()), mime_type.c_str());
}

void download_screenshot(const std::string& name) {
  js_download_screenshot(name.c_str());
}

void tell_page_reads_keys(bool reads_keys) {
  js_tell_reads_keys(reads_keys ? 1 : 0);
}

bool page_hidden() {
  return js_page_hidden() != 0;
}

bool page_asks_to_continue() {
  return js_asks_to_continue() != 0;
}

bool page_control_has_focus() {
  return js_control_has_focus() != 0;
}

bool last_pointer_was_touch() {
  return js_pointer_was_touch() != 0;
}

void sleep_or_until_woken(double ms) {
  js_sleep(ms);
}

void wake_sleeper() {
  js_wake_sleeper();
}

void wait_until_page_shown() {
  js_wait_until_shown();
}

}  // namespace dh::web
