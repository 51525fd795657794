#include "core/save_companion.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "core/state_fields.h"
#include "toolkit/files.h"
#include "toolkit/fingerprint.h"
#include "toolkit/platform.h"

namespace dh {

namespace {

const std::string kTag = "drifthaul save companion";
// Version 1 holds one part, for the save it was written with; version 2 adds a second part, for
// the save that the one it was written with replaces.
constexpr std::int16_t kVersion = 2;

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
  void end_line() {
    if (!reader_.at_end() && !reader_.read_line().empty()) reader_.fail("too many items");
    ++line_;
  }
  bool at_end() const { return reader_.at_end(); }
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

// What a companion holds for one save, named by the checksum of its bytes.
struct CompanionPart {
  std::string checksum;
  std::int16_t total_paid = 0;
  std::array<Research, kTechnologies> research{};
};

// The part for the save written with the companion, and (version 2) the part for the save it
// replaces, which serves while a kill leaves that one in place.
struct Companion {
  CompanionPart written;
  std::optional<CompanionPart> replaced;
};

CompanionPart read_part(CompanionReader& in) {
  CompanionPart part;
  part.checksum = in.text();
  in.end_line();
  part.total_paid = in.number();
  in.end_line();
  for (Research& research : part.research) {
    research.days = in.number();
    research.start = in.number();
    research.busy = in.number();
    if (research.busy != 0 && research.busy != 1) in.fail("a research is neither running nor idle");
    in.end_line();
  }
  return part;
}

Companion read_companion(const std::string& file) {
  CompanionReader in(file);
  Companion read;
  const bool tagged = in.text() == kTag;
  const std::int16_t version = in.number();
  if (!tagged || version < 1 || version > kVersion) in.fail("not a save companion");
  in.end_line();
  read.written = read_part(in);
  if (version >= 2 && !in.at_end()) read.replaced = read_part(in);
  in.end_file();
  return read;
}

void write_part(RecordWriter& out, const CompanionPart& part) {
  out.text(part.checksum);
  out.end_record();
  out.number(part.total_paid);
  out.end_record();
  for (const Research& research : part.research) {
    out.number(research.days);
    out.number(research.start);
    out.number(research.busy);
    out.end_record();
  }
}

CompanionPart part_of(const GameState& state, std::string_view save_bytes) {
  CompanionPart part;
  part.checksum = hex_text(save_checksum(save_bytes));
  part.total_paid = state.total_paid;
  part.research = state.research;
  return part;
}

// The companion's part for the save whose bytes are save_bytes, if it holds one.
std::optional<CompanionPart> part_for(const Companion& companion, std::string_view save_bytes) {
  const std::string checksum = hex_text(save_checksum(save_bytes));
  if (companion.written.checksum == checksum) return companion.written;
  if (companion.replaced && companion.replaced->checksum == checksum) return companion.replaced;
  return std::nullopt;
}

// The part of the companion on disk that belongs to the save on disk, if any.
std::optional<CompanionPart> part_for_save_on_disk() {
  if (!find_file(kSaveCompanionFile) || !find_file(kSaveFileName)) return std::nullopt;
  try {
    const std::vector<std::uint8_t> bytes = read_file_bytes(kSaveFileName, kSaveBytesLimit);
    return part_for(read_companion(kSaveCompanionFile),
                    std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  } catch (const DataError&) {
    return std::nullopt;
  }
}

}  // namespace

void check_save_companion(const std::string& file) {
  read_companion(file);
}

std::uint64_t save_checksum(std::string_view bytes) {
  return fnv1a(bytes);
}

std::string save_companion_text(const GameState& state, std::string_view save_bytes) {
  const std::optional<CompanionPart> replaced = part_for_save_on_disk();
  RecordWriter out(kSaveCompanionFile);
  out.text(kTag);
  out.number(kVersion);
  out.end_record();
  write_part(out, part_of(state, save_bytes));
  // The save on disk, whose part keeps serving until the new save replaces it.
  if (replaced) write_part(out, *replaced);
  return out.content();
}

void write_save_companion(const GameState& state, std::string_view save_bytes) {
  write_file_atomically(kSaveCompanionFile, save_companion_text(state, save_bytes));
}

bool apply_save_companion(GameState& loaded, std::string_view save_bytes) {
  if (!find_file(kSaveCompanionFile)) return false;
  std::optional<CompanionPart> part;
  try {
    part = part_for(read_companion(kSaveCompanionFile), save_bytes);
  } catch (const DataError&) {
    return false;  // a damaged companion is no companion: the save loads as it is
  }
  if (!part) return false;
  GameState kept;
  kept.total_paid = part->total_paid;
  kept.research = part->research;
  for (const StateField* field : fields_kept(Kept::companion)) {
    number_of(loaded, *field) = field->number(kept);
  }
  return true;
}

}  // namespace dh
