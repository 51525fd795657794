/*
 * Writes and reads the record file that accompanies a save, and ties the two together by checksum.
 * Loading parses the whole file into a separate Companion, compares checksums and only then
 * touches the game record, so a failure at any step leaves it unchanged. save_companion_text and
 * read_companion must keep the same line order: tag and version, checksum, total paid, then one
 * line per technology.
 */
#include "core/save_companion.h"

#include <cstdio>

#include "toolkit/files.h"
#include "toolkit/platform.h"

namespace dh {

namespace {

const std::string kTag = "drifthaul save companion";
constexpr std::int16_t kVersion = 1;

// Sixteen digits and the closing null fill the 17 characters. Leading zeros are kept, so 255
// becomes 00000000000000ff and checksums can be compared as texts.
std::string hex_text(std::uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

// Reads one item per call, each on the line it must be on; any fault is a DataError.
class CompanionReader {
 public:
  explicit CompanionReader(const std::string& file) : reader_(file) {}
  std::int16_t number() { return checked(reader_.read_number_item()); }
  std::string text() { return checked(reader_.read_text_item()); }
  // Whatever is left on the line must be empty. Advancing line_ here is what lets checked() hold
  // the next items to the next line.
  void end_line() {
    if (!reader_.at_end() && !reader_.read_line().empty()) reader_.fail("too many items");
    ++line_;
  }
  void end_file() {
    if (!reader_.at_end()) reader_.fail("more lines than a companion has");
  }
  [[noreturn]] void fail(const std::string& what) const { reader_.fail(what); }

 private:
  template <class T>
  T checked(T value) {
    // An item found on a later line means the current line ran short.
    if (reader_.line_number() != line_) reader_.fail("an item is missing");
    return value;
  }

  RecordReader reader_;
  int line_ = 1;
};

struct Companion {
  std::string checksum;
  std::int16_t total_paid = 0;
  std::array<Research, kTechnologies> research{};
};

Companion read_companion(const std::string& file) {
  CompanionReader in(file);
  Companion read;
  // A wrong tag stops the test before the version is read.
  if (in.text() != kTag || in.number() != kVersion) in.fail("not a save companion");
  in.end_line();
  read.checksum = in.text();
  in.end_line();
  read.total_paid = in.number();
  in.end_line();
  for (Research& research : read.research) {
    research.days = in.number();
    research.start = in.number();
    research.busy = in.number();
    if (research.busy != 0 && research.busy != 1) in.fail("a research is neither running nor idle");
    in.end_line();
  }
  in.end_file();
  return read;
}

}  // namespace

void check_save_companion(const std::string& file) {
  read_companion(file);
}

std::uint64_t save_checksum(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : bytes) {
    // The cast keeps bytes of 128 and above from spreading their sign into the upper bits where
    // char is signed.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  return hash;
}

std::string save_companion_text(const GameState& state, std::string_view save_bytes) {
  RecordWriter out(kSaveCompanionFile);
  out.text(kTag);
  out.number(kVersion);
  out.end_record();
  out.text(hex_text(save_checksum(save_bytes)));
  out.end_record();
  out.number(state.total_paid);
  out.end_record();
  for (const Research& research : state.research) {
    out.number(research.days);
    out.number(research.start);
    out.number(research.busy);
    out.end_record();
  }
  return out.content();
}

void write_save_companion(const GameState& state, std::string_view save_bytes) {
  write_file_atomically(kSaveCompanionFile, save_companion_text(state, save_bytes));
}

bool apply_save_companion(GameState& loaded, std::string_view save_bytes) {
  if (!find_file(kSaveCompanionFile)) return false;
  Companion companion;
  try {
    companion = read_companion(kSaveCompanionFile);
  } catch (const DataError&) {
    return false;  // a damaged companion is no companion: the save loads as it is
  }
  // A save rewritten without its companion has other bytes, so the research of the older save is
  // not put on it.
  if (companion.checksum != hex_text(save_checksum(save_bytes))) return false;
  loaded.total_paid = companion.total_paid;
  // Copied field by field because the companion carries no level: assigning the whole Research
  // would set the loaded levels to 0.
  for (std::size_t t = 0; t < kTechnologies; ++t) {
    loaded.research[t].days = companion.research[t].days;
    loaded.research[t].start = companion.research[t].start;
    loaded.research[t].busy = companion.research[t].busy;
  }
  return true;
}

}  // namespace dh
