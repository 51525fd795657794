// The synthesiser: a sound or a tune written as text, rendered to 16-bit mono samples.
//
// One language serves effects and tunes. Each line is one command; "#" at the start of a word
// starts a comment.
//   wave square|triangle|noise   the voice's shape (noise: a 15-bit shift register)
//   duty PERCENT                 a square wave's high part (1 to 99; 50 by default)
//   envelope A D S R             attack and decay in ms, sustain in percent, release in ms
//   volume PERCENT               0 to 100 (60 by default)
//   tempo BPM                    beats a minute, for lengths written as beats (120 by default)
//   tone PITCH LENGTH [to PITCH] one tone, held for LENGTH, sliding to the second pitch
//   rest LENGTH                  silence
//   track                        a further voice, starting again at the beginning
// PITCH is a frequency in Hz ("440") or a note name ("A4", "C#5", "Bb3"); for noise it is the
// rate at which the register shifts. LENGTH is milliseconds ("120ms") or beats ("1", "1/2",
// "3/2"). A tone's release follows its length, under whatever comes next.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dh::audio {

inline constexpr int kSampleRate = 22050;

enum class Wave { square, triangle, noise };

struct Envelope {
  double attack_ms = 2;
  double decay_ms = 0;
  double sustain = 1.0;  // 0 to 1 of the peak
  double release_ms = 20;
};

struct Tone {
  Wave wave = Wave::square;
  double duty = 0.5;
  Envelope envelope;
  double volume = 0.6;  // 0 to 1
  double start_ms = 0;  // from the start of the piece
  double length_ms = 0;
  double pitch_hz = 0;
  double slide_to_hz = 0;
};

struct Piece {
  std::vector<Tone> tones;
  double length_ms = 0;  // where the last track's last tone or rest ends (a loop's length)
};

// std::runtime_error naming `name` and the line on a bad line.
Piece parse_piece(std::string_view text, const std::string& name);

// Frequency of a note name ("A4" is 440 Hz); 0 when the text is no note name.
double note_frequency(std::string_view name);

using Samples = std::vector<std::int16_t>;

// Every tone with its release. A looped piece is exactly length_ms long, the releases that run
// past its end folded back onto its start, so the loop joins without a click.
Samples render_piece(const Piece& piece, bool loop);

}  // namespace dh::audio
