#include "toolkit/web/web_sound.h"

#include <emscripten.h>

#include "toolkit/audio/sound_bank.h"

namespace dh::web {

namespace {

EM_JS(void, js_sound_add, (const char* name, const void* samples, int count, int rate, int loop), {
  Module.dhSoundAdd(UTF8ToString(name), HEAP16.slice(samples >> 1, (samples >> 1) + count), rate,
                    loop > 0);
});

EM_JS(void, js_sound_play, (const char* name), { Module.dhSoundPlay(UTF8ToString(name)); });

EM_JS(void, js_sound_tune, (const char* name), { Module.dhSoundTune(UTF8ToString(name)); });

EM_JS(void, js_sound_toggle, (), { Module.dhSoundToggle(); });

}  // namespace

PageSound::PageSound() {
  for (const auto& [name, clip] : audio::sound_bank().clips()) {
    js_sound_add(name.c_str(), clip.samples.data(), static_cast<int>(clip.samples.size()),
                 audio::kSampleRate, clip.loop ? 1 : 0);
  }
}

void PageSound::start_sound(const SoundCue& cue) {
  js_sound_play(cue.sound);
}

void PageSound::start_tune(const std::string& tune) {
  js_sound_tune(tune.c_str());
}

void toggle_page_sound() {
  js_sound_toggle();
}

}  // namespace dh::web
