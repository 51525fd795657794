// The synthesiser's language, its rendering and the mixer that plays the rendered sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <string>

#include "core/sound_events.h"
#include "toolkit/audio/mixer.h"
#include "toolkit/audio/sound_bank.h"
#include "toolkit/audio/synth.h"
#include "toolkit/platform.h"

namespace dh::audio {
namespace {

std::size_t samples_for_ms(double ms) {
  return static_cast<std::size_t>(std::llround(ms * kSampleRate / 1000));
}

int peak(const Samples& samples, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  int most = 0;
  for (std::size_t i = from; i < std::min(to, samples.size()); ++i) {
    most = std::max(most, std::abs(int(samples[i])));
  }
  return most;
}

// The largest step between two neighbouring samples: a click is a jump far above a wave's own.
int largest_step(const Samples& samples, std::size_t from, std::size_t to) {
  int most = 0;
  for (std::size_t i = from + 1; i < std::min(to, samples.size()); ++i) {
    most = std::max(most, std::abs(int(samples[i]) - int(samples[i - 1])));
  }
  return most;
}

TEST(SynthLanguage, NoteNamesAndLengths) {
  EXPECT_DOUBLE_EQ(note_frequency("A4"), 440.0);
  EXPECT_NEAR(note_frequency("C4"), 261.63, 0.01);
  EXPECT_NEAR(note_frequency("A#4"), note_frequency("Bb4"), 1e-9);
  EXPECT_NEAR(note_frequency("A5"), 880.0, 1e-9);
  for (const char* not_a_note : {"H4", "A", "A44", "a4", "Ax4", "A9"}) {
    EXPECT_EQ(note_frequency(not_a_note), 0) << not_a_note;
  }
  const Piece piece = parse_piece(
      "tempo 120 # two beats a second\n"
      "tone A4 1/2\n"
      "rest 250ms\n"
      "tone F#4 3/2 to 600 # a sharp within a word, a comment after a blank\n"
      "track\n"
      "tone C5 1\n",
      "test");
  ASSERT_EQ(piece.tones.size(), 3u);
  EXPECT_DOUBLE_EQ(piece.tones[0].length_ms, 250);
  EXPECT_DOUBLE_EQ(piece.tones[1].start_ms, 500);
  EXPECT_DOUBLE_EQ(piece.tones[1].length_ms, 750);
  EXPECT_DOUBLE_EQ(piece.tones[1].pitch_hz, note_frequency("F#4"));
  EXPECT_DOUBLE_EQ(piece.tones[1].slide_to_hz, 600);
  EXPECT_DOUBLE_EQ(piece.tones[2].start_ms, 0);  // a track starts again at the beginning
  EXPECT_DOUBLE_EQ(piece.length_ms, 1250);
}

TEST(SynthLanguage, BadLinesNameTheSoundAndTheLine) {
  struct Case {
    const char* text;
    const char* says;
  };
  const Case cases[] = {
      {"wave sine\ntone A4 1", "line 1: wave is square, triangle or noise"},
      {"tone A4 1\ntone Z4 1", "line 2: pitch"},
      {"tone 5 1", "line 1: pitch out of"},
      {"tone A4 0", "line 1: length out of range"},
      {"tone A4 1/0", "line 1: length is"},
      {"tone A4 12xs", "line 1: length is"},
      {"tone A4", "line 1: tone takes"},
      {"tone A4 1 from A5", "line 1: tone takes"},
      {"volume 101\ntone A4 1", "line 1: \"101\" is not a number from 0 to 100"},
      {"envelope 1 2 3\ntone A4 1", "line 1: envelope takes 4 values"},
      {"\n\nloud\n", "line 3: unknown command \"loud\""},
      {"# only a comment\nrest 1\n", "no tone"},
  };
  for (const Case& c : cases) {
    try {
      parse_piece(c.text, "boom");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const std::runtime_error& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find("sound boom"), std::string::npos) << message;
      EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
  }
}

TEST(SynthRender, ATonesLengthIsHeldThenReleased) {
  const Piece piece = parse_piece("envelope 10 0 100 50\nvolume 100\ntone 441 100ms\n", "t");
  const Samples samples = render_piece(piece, false);
  EXPECT_NEAR(double(samples.size()), double(samples_for_ms(150)), 2);
  EXPECT_LT(std::abs(samples.front()), 100);  // the attack starts from silence
  EXPECT_GT(peak(samples, samples_for_ms(20), samples_for_ms(100)), 8000);
  EXPECT_LT(peak(samples, samples_for_ms(145)), 1000);  // the release has all but ended
}

TEST(SynthRender, ALoopIsItsLengthWithTheReleaseFoldedOntoItsStart) {
  // A tone held to the loop's end, whose release sounds again at the loop's start.
  const Piece piece = parse_piece("envelope 0 0 100 100\nrest 50ms\ntone 200 150ms\n", "loop");
  const Samples once = render_piece(piece, false);
  const Samples loop = render_piece(piece, true);
  ASSERT_EQ(loop.size(), samples_for_ms(200));
  EXPECT_GT(once.size(), loop.size());
  EXPECT_EQ(peak(once, 0, samples_for_ms(50)), 0);
  EXPECT_GT(peak(loop, 0, samples_for_ms(40)), 1000);
}

TEST(SynthRender, NoiseIsNotATone) {
  const Samples noise = render_piece(parse_piece("wave noise\ntone 8000 100ms\n", "n"), false);
  const Samples square = render_piece(parse_piece("tone 8000 100ms\n", "s"), false);
  const auto sign_changes = [](const Samples& s) {
    std::set<std::size_t> gaps;
    std::size_t last = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
      if ((s[i] >= 0) != (s[i - 1] >= 0)) {
        gaps.insert(i - last);
        last = i;
      }
    }
    return gaps.size();
  };
  // A square wave changes sign at a steady pace; noise at gaps of many lengths.
  EXPECT_LE(sign_changes(square), 3u);
  EXPECT_GE(sign_changes(noise), 6u);
}

TEST(SoundBank, EverySourceRendersAndEveryEventHasItsOwnSound) {
  const SoundBank& bank = sound_bank();
  ASSERT_EQ(sound_table().size(), static_cast<std::size_t>(SoundEvent::game_over) + 1);
  std::set<std::string> sounds;
  for (std::size_t i = 0; i < sound_table().size(); ++i) {
    const EventSound& row = sound_table()[i];
    EXPECT_EQ(static_cast<std::size_t>(row.event), i) << row.cue.event_name;
    ASSERT_NE(bank.sound(row.cue), nullptr) << row.cue.sound;
    EXPECT_GT(peak(bank.sound(row.cue)->samples), 1000) << row.cue.sound;
    sounds.insert(row.cue.sound);
  }
  EXPECT_EQ(sounds.size(), sound_table().size());  // no two events sound alike
  for (const Tune tune : kTunes) {
    ASSERT_NE(bank.tune(tune_name(tune)), nullptr) << tune_name(tune);
    EXPECT_TRUE(bank.tune(tune_name(tune))->loop);
    EXPECT_GT(bank.tune(tune_name(tune))->samples.size(), std::size_t{kSampleRate});
  }
  EXPECT_EQ(bank.tune(tune_name(Tune::none)), nullptr);
}

// The buttons' click is the toolkit's own: a bank without it is refused. Another missing sound
// plays nothing rather than ending the program.
TEST(SoundBank, AMissingClickOrABadSourceIsADataErrorAndAnotherMissingSoundIsSilent) {
  const auto without = [](const char* name) {
    std::vector<SoundSource> sources = sound_sources();
    sources.erase(std::find_if(sources.begin(), sources.end(),
                               [&](const SoundSource& s) { return std::string(s.name) == name; }));
    return sources;
  };
  EXPECT_THROW(SoundBank{without(kButtonCue.sound)}, DataError);
  const SoundBank no_purchase{without(sound_cue(SoundEvent::purchase).sound)};
  EXPECT_EQ(no_purchase.sound(sound_cue(SoundEvent::purchase)), nullptr);
  EXPECT_NE(no_purchase.sound(sound_cue(SoundEvent::sale)), nullptr);
  std::vector<SoundSource> sources = sound_sources();
  sources.push_back({"broken", "tone A4\n", false});
  EXPECT_THROW(SoundBank{sources}, DataError);
}

// Mixes `count` samples.
Samples mixed(Mixer& mixer, std::size_t count) {
  Samples out(count);
  mixer.mix(out.data(), out.size());
  return out;
}

Clip steady_clip(std::int16_t level, std::size_t count, bool loop = false) {
  return Clip{Samples(count, level), loop};
}

TEST(Mixer, EffectsOverlapAndFadeInWithoutAClick) {
  Mixer mixer;
  const Clip first = steady_clip(4000, 1000);
  const Clip second = steady_clip(3000, 1000);
  mixer.play(&first);
  Samples out = mixed(mixer, 500);
  EXPECT_LT(out[0], 100);  // a steady level would click at full height
  EXPECT_LE(largest_step(out, 0, out.size()), 4000 / kFadeSamples + 1);
  EXPECT_EQ(out[400], 4000);
  mixer.play(&second);  // the second joins the first, which plays on
  out = mixed(mixer, 400);
  EXPECT_EQ(out[300], 7000);
  EXPECT_EQ(mixer.voices_playing(), 2u);
  mixed(mixer, 2000);
  EXPECT_EQ(mixer.voices_playing(), 0u);
}

TEST(Mixer, LevelsAndMuteFadeAndSilence) {
  Mixer mixer;
  const Clip tune = steady_clip(8000, 5000, true);
  const Clip effect = steady_clip(4000, 100000);
  mixer.set_levels(100, 50, false);
  mixer.play_music(&tune);
  mixer.play(&effect);
  Samples out = mixed(mixer, 3000);
  EXPECT_EQ(out.back(), 4000 + 4000);
  mixer.set_levels(100, 50, true);
  out = mixed(mixer, 3000);
  // Both levels step down together: the effect's 4000 from 1 and the tune's 8000 from 1/2.
  EXPECT_LE(largest_step(out, 0, out.size()), (4000 + 8000) / kFadeSamples + 1);
  EXPECT_EQ(peak(out, kFadeSamples + 1), 0);
  // Muted from the first sample: not even the fade of a device that opens muted is heard.
  Mixer opened_muted;
  opened_muted.set_levels(100, 100, true);
  opened_muted.play_music(&tune);
  opened_muted.play(&effect);
  EXPECT_EQ(peak(mixed(opened_muted, 3000)), 0);
}

TEST(Mixer, ANewTuneReplacesTheOldOneGradually) {
  Mixer mixer;
  const Clip title = steady_clip(6000, 2000, true);
  const Clip scan = steady_clip(-6000, 2000, true);
  mixer.play_music(&title);
  mixed(mixer, 10000);  // loops past its end
  EXPECT_EQ(mixer.voices_playing(), 1u);
  mixer.play_music(&scan);
  const Samples out = mixed(mixer, 4000);
  EXPECT_LE(largest_step(out, 0, out.size()), 2 * 6000 / kMusicFadeSamples + 2);
  EXPECT_EQ(out.back(), -6000);
  EXPECT_EQ(mixer.voices_playing(), 1u);
  mixer.play_music(nullptr);
  EXPECT_EQ(mixed(mixer, 4000).back(), 0);
  EXPECT_EQ(mixer.voices_playing(), 0u);
}

TEST(Mixer, ManyEffectsGiveWayOldestFirstAndAFloodNeverBlocks) {
  Mixer mixer;
  const Clip effect = steady_clip(1000, 100000);
  for (std::size_t i = 0; i < kEffectVoices; ++i) mixer.play(&effect);
  EXPECT_EQ(mixed(mixer, 2000).back(), 1000 * int(kEffectVoices));
  mixer.play(&effect);  // the oldest fades out while the newest fades in
  const Samples out = mixed(mixer, 2000);
  EXPECT_EQ(out.back(), 1000 * int(kEffectVoices));
  EXPECT_LE(largest_step(out, 0, out.size()), 2 * 1000 / kFadeSamples + 2);
  EXPECT_EQ(mixer.voices_playing(), kEffectVoices);
  // Far more requests than the queue holds between two mixes: the surplus is dropped.
  for (int i = 0; i < 1000; ++i) mixer.play(&effect);
  mixed(mixer, 2000);
  EXPECT_EQ(mixer.voices_playing(), kEffectVoices);
}

}  // namespace
}  // namespace dh::audio
