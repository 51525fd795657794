#include "toolkit/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

namespace dh::audio {

namespace {

std::vector<std::string_view> words_of(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) ++at;
    std::size_t end = at;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
    if (end > at) words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

// Digits with an optional sign and decimal point only (strtod alone would take "inf", hex and
// blanks; the browser's library has no from_chars for reals).
bool read_number(std::string_view text, double& value) {
  if (text.empty() || text.size() > 32) return false;
  for (const char c : text) {
    if ((c < '0' || c > '9') && c != '.' && c != '-' && c != '+') return false;
  }
  const std::string copy(text);
  char* end = nullptr;
  value = std::strtod(copy.c_str(), &end);
  return end == copy.c_str() + copy.size() && std::isfinite(value);
}

// Reads the lines of one piece, keeping the settings in force and each track's time.
class PieceReader {
 public:
  explicit PieceReader(const std::string& name) : name_(name) {}

  void line(std::string_view text, int number) {
    number_ = number;
    // "#" starts a comment at the start of a word; within one it is a sharp (F#4).
    for (std::size_t at = 0; at < text.size(); ++at) {
      if (text[at] == '#' && (at == 0 || text[at - 1] == ' ' || text[at - 1] == '\t')) {
        text = text.substr(0, at);
        break;
      }
    }
    const std::vector<std::string_view> words = words_of(text);
    if (!words.empty()) command(words);
  }

  Piece finish() {
    piece_.length_ms = std::max(piece_.length_ms, time_ms_);
    if (piece_.tones.empty()) fail("no tone");
    return piece_;
  }

 private:
  void command(const std::vector<std::string_view>& words) {
    const std::string_view name = words[0];
    if (name == "wave") {
      expect(words, 2);
      if (words[1] == "square") {
        tone_.wave = Wave::square;
      } else if (words[1] == "triangle") {
        tone_.wave = Wave::triangle;
      } else if (words[1] == "noise") {
        tone_.wave = Wave::noise;
      } else {
        fail("wave is square, triangle or noise");
      }
    } else if (name == "duty") {
      expect(words, 2);
      tone_.duty = ranged(words[1], 1, 99) / 100.0;
    } else if (name == "envelope") {
      expect(words, 5);
      tone_.envelope = {ranged(words[1], 0, 10000), ranged(words[2], 0, 10000),
                        ranged(words[3], 0, 100) / 100.0, ranged(words[4], 0, 10000)};
    } else if (name == "volume") {
      expect(words, 2);
      tone_.volume = ranged(words[1], 0, 100) / 100.0;
    } else if (name == "tempo") {
      expect(words, 2);
      tempo_ = ranged(words[1], 20, 1000);
    } else if (name == "tone") {
      add_tone(words);
    } else if (name == "rest") {
      expect(words, 2);
      time_ms_ += length(words[1]);
    } else if (name == "track") {
      expect(words, 1);
      piece_.length_ms = std::max(piece_.length_ms, time_ms_);
      time_ms_ = 0;
    } else {
      fail("unknown command \"" + std::string(name) + "\"");
    }
  }

  void add_tone(const std::vector<std::string_view>& words) {
    if (words.size() != 3 && !(words.size() == 5 && words[3] == "to")) {
      fail("tone takes PITCH LENGTH [to PITCH]");
    }
    Tone tone = tone_;
    tone.start_ms = time_ms_;
    tone.length_ms = length(words[2]);
    tone.pitch_hz = pitch(words[1]);
    tone.slide_to_hz = words.size() == 5 ? pitch(words[4]) : tone.pitch_hz;
    piece_.tones.push_back(tone);
    time_ms_ += tone.length_ms;
  }

  double pitch(std::string_view text) const {
    double hz = note_frequency(text);
    if (hz == 0 && !read_number(text, hz)) fail("pitch is Hz or a note name such as A4");
    if (hz < 20 || hz > 20000) fail("pitch out of 20 to 20000 Hz");
    return hz;
  }

  // "120ms", or beats: "2", "1/2", "3/4".
  double length(std::string_view text) const {
    double value = 0;
    if (text.size() > 2 && text.substr(text.size() - 2) == "ms") {
      if (!read_number(text.substr(0, text.size() - 2), value)) fail("bad length");
    } else {
      const std::size_t slash = text.find('/');
      double over = 1;
      if (!read_number(text.substr(0, slash), value) ||
          (slash != std::string_view::npos && !read_number(text.substr(slash + 1), over)) ||
          over <= 0) {
        fail("length is milliseconds (120ms) or beats (1/2)");
      }
      value = value / over * 60000.0 / tempo_;
    }
    if (value <= 0 || value > 600000) fail("length out of range");
    return value;
  }

  double ranged(std::string_view text, double low, double high) const {
    double value = 0;
    if (!read_number(text, value) || value < low || value > high) {
      fail("\"" + std::string(text) + "\" is not a number from " + std::to_string(int(low)) +
           " to " + std::to_string(int(high)));
    }
    return value;
  }

  void expect(const std::vector<std::string_view>& words, std::size_t count) const {
    if (words.size() != count)
      fail(std::string(words[0]) + " takes " + std::to_string(count - 1) + " values");
  }

  [[noreturn]] void fail(const std::string& what) const {
    throw std::runtime_error("sound " + name_ + " line " + std::to_string(number_) + ": " + what);
  }

  const std::string& name_;
  int number_ = 0;
  Tone tone_;
  double tempo_ = 120;
  double time_ms_ = 0;
  Piece piece_;
};

// The envelope's level at t ms into a tone held for `held` ms, 0 to 1.
double envelope_level(const Envelope& e, double held, double t) {
  const auto holding = [&](double at) {
    if (at < e.attack_ms) return at / e.attack_ms;
    if (at < e.attack_ms + e.decay_ms) {
      return 1.0 - (1.0 - e.sustain) * (at - e.attack_ms) / e.decay_ms;
    }
    return e.sustain;
  };
  if (t < held) return holding(t);
  if (e.release_ms <= 0) return 0;
  return std::max(0.0, holding(held) * (1.0 - (t - held) / e.release_ms));
}

// Adds one tone into `mix` (floats, -1 to 1 a voice).
void render_tone(const Tone& tone, std::vector<float>& mix) {
  const double ms_per_sample = 1000.0 / kSampleRate;
  const auto first = static_cast<std::size_t>(std::llround(tone.start_ms / ms_per_sample));
  const double total_ms = tone.length_ms + tone.envelope.release_ms;
  const auto count = static_cast<std::size_t>(std::ceil(total_ms / ms_per_sample));
  if (mix.size() < first + count) mix.resize(first + count, 0.0f);
  double phase = 0;
  std::uint16_t shifter = 1;
  double noise = 1;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = i * ms_per_sample;
    const double along = std::min(1.0, t / tone.length_ms);
    const double hz = tone.pitch_hz + (tone.slide_to_hz - tone.pitch_hz) * along;
    double value = 0;
    switch (tone.wave) {
      case Wave::square:
        value = phase < tone.duty ? 1.0 : -1.0;
        break;
      case Wave::triangle:
        value = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
        break;
      case Wave::noise:
        value = noise;
        break;
    }
    mix[first + i] +=
        static_cast<float>(value * tone.volume * envelope_level(tone.envelope, tone.length_ms, t));
    phase += hz / kSampleRate;
    while (phase >= 1.0) {
      phase -= 1.0;
      // A shift a period: the register's low bit is the noise's sign.
      const std::uint16_t bit = static_cast<std::uint16_t>((shifter ^ (shifter >> 1)) & 1u);
      shifter = static_cast<std::uint16_t>((shifter >> 1) | (bit << 14));
      noise = (shifter & 1u) != 0 ? 1.0 : -1.0;
    }
  }
}

}  // namespace

double note_frequency(std::string_view name) {
  static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0;
  int semitone = kSemitones[name[0] - 'A'];
  std::size_t at = 1;
  if (name[at] == '#') {
    ++semitone;
    ++at;
  } else if (name[at] == 'b') {
    --semitone;
    ++at;
  }
  if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') return 0;
  const int octave = name[at] - '0';
  const int from_a4 = (octave - 4) * 12 + semitone - 9;
  return 440.0 * std::pow(2.0, from_a4 / 12.0);
}

Piece parse_piece(std::string_view text, const std::string& name) {
  PieceReader reader(name);
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    reader.line(text.substr(0, end), ++number);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return reader.finish();
}

Samples render_piece(const Piece& piece, bool loop) {
  std::vector<float> mix;
  for (const Tone& tone : piece.tones) {
    render_tone(tone, mix);
  }
  if (loop) {
    const auto length =
        static_cast<std::size_t>(std::llround(piece.length_ms * kSampleRate / 1000));
    if (mix.size() < length) mix.resize(length, 0.0f);
    for (std::size_t i = length; i < mix.size(); ++i) mix[i % length] += mix[i];
    mix.resize(length);
  }
  // Each voice peaks at a quarter of the range, so a few voices mixed stay clear of it.
  Samples out(mix.size());
  std::transform(mix.begin(), mix.end(), out.begin(), [](float v) {
    const long value = std::lround(std::clamp(v * 8192.0f, -32767.0f, 32767.0f));
    return static_cast<std::int16_t>(value);
  });
  return out;
}

}  // namespace dh::audio
