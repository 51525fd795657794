#include "toolkit/files.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <system_error>

#include "toolkit/files_fault.h"
#include "toolkit/native_files.h"
#include "toolkit/platform.h"
#include "toolkit/text.h"

namespace dh {

namespace fs = std::filesystem;

bool same_name_ignoring_case(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const unsigned char ca = a[i], cb = b[i];
    // Folds only the letters A to Z. Other bytes, such as those of accented letters, must match
    // exactly.
    const auto lower = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; };
    if (lower(ca) != lower(cb)) return false;
  }
  return true;
}

namespace {

// Stops at max_bytes without an error, so a caller that must refuse larger files has to ask for
// one byte more than it allows.
std::string read_whole(const fs::path& path, const std::string& name, std::size_t max_bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DataError(name + ": cannot be opened");
  // Read in blocks up to the limit: the buffer grows with the file, not with the limit.
  std::string data;
  char block[16384];
  while (data.size() < max_bytes && in) {
    const std::size_t want = std::min(sizeof block, max_bytes - data.size());
    in.read(block, static_cast<std::streamsize>(want));
    // The last block is usually short, which puts the stream in a failed state. gcount still gives
    // the bytes that did arrive, and the loop then ends.
    data.append(block, static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad()) throw DataError(name + ": cannot be read");
  return data;
}

// The game's own text files are small; a larger one is not one of them.
constexpr std::size_t kTextFileLimit = 1 << 20;

}  // namespace

namespace {

std::optional<InstalledData> installed;

// The file in `dir` whose name matches, ignoring letter case. Of several such files the one
// whose name sorts first (byte order: upper case before lower case) is the file, whatever
// spelling asks for it, so the game reads the very map the map maker wrote. A file of the
// working directory is named by its name alone.
std::optional<fs::path> find_in(const fs::path& dir, const std::string& name) {
  std::error_code error;
  std::optional<fs::path> first;
  for (const auto& entry : fs::directory_iterator(dir, error)) {
    const fs::path candidate = entry.path().filename();
    if (!same_name_ignoring_case(path_text(candidate), name) || !entry.is_regular_file(error))
      continue;
    if (!first || path_text(candidate) < path_text(*first)) first = candidate;
  }
  const bool here = dir == fs::path(".");
  const fs::path asked = path_from_text(name);
  if (!first && fs::is_regular_file(dir / asked, error)) first = asked;  // unlistable
  if (!first || here) return first;
  return dir / *first;
}

}  // namespace

void read_data_from(std::optional<InstalledData> data) {
  installed = std::move(data);
}

std::optional<fs::path> installed_data_dir() {
  if (!installed) return std::nullopt;
  return installed->dir;
}

std::optional<fs::path> find_file(const std::string& name) {
  if (name.empty()) return std::nullopt;
  std::error_code error;
  if (name.find('/') != std::string::npos) {
    const fs::path path = path_from_text(name);
    if (fs::is_regular_file(path, error)) return path;
    return std::nullopt;
  }
  const std::optional<fs::path> here = find_in(".", name);
  if (!installed || (installed->players_only && installed->players_only(name))) return here;
  const std::optional<fs::path> there = find_in(installed->dir, name);
  if (!there) return here;
  if (here && installed->players_own && installed->players_own(*here, *there)) return here;
  return there;
}

fs::path path_for_writing(const std::string& name) {
  if (name.find('/') == std::string::npos) {
    if (auto existing = find_in(".", name)) return *existing;
  } else if (auto existing = find_file(name)) {
    return *existing;
  }
  return path_from_text(name);
}

std::vector<std::uint8_t> read_file_bytes(const std::string& name, std::size_t max_bytes) {
  const auto path = find_file(name);
  if (!path) throw DataError(name + ": file not found");
  const std::string data = read_whole(*path, name, max_bytes);
  return std::vector<std::uint8_t>(data.begin(), data.end());
}

void require_whole_file(const std::string& name, std::size_t size) {
  // Reads no further than size, so a longer file passes and only a shorter one is reported.
  const std::size_t found = read_file_bytes(name, size).size();
  if (found < size) {
    throw DataError(name + ": file is short (" + std::to_string(found) + " of " +
                    std::to_string(size) + " bytes)");
  }
}

RecordReader::RecordReader(const std::string& name) : name_(name) {
  const auto path = find_file(name);
  if (!path) throw DataError(name + ": file not found");
  // The extra byte reveals a file over the limit: 1048576 bytes pass, 1048577 are refused.
  data_ = read_whole(*path, name, kTextFileLimit + 1);
  if (data_.size() > kTextFileLimit) throw DataError(name + ": file is too large");
}

RecordReader::RecordReader(const std::string& name, std::size_t prefix_bytes) : name_(name) {
  const auto path = find_file(name);
  if (!path) throw DataError(name + ": file not found");
  // The rest of the file is ignored without an error, and reading past the prefix looks like the
  // end of the file.
  data_ = read_whole(*path, name, prefix_bytes);
}

void RecordReader::fail(const std::string& what) const {
  throw DataError(name_ + ", line " + std::to_string(line_) + ": " + what);
}

bool RecordReader::at_end() const {
  return pos_ >= data_.size();
}

bool RecordReader::at_line_end() const {
  return at_end() || data_[pos_] == '\r' || data_[pos_] == '\n';
}

void RecordReader::consume_line_end() {
  if (at_end()) return;
  // CR, LF and CR LF each count as one line end, so files from different systems give the same
  // line numbers.
  if (data_[pos_] == '\r') ++pos_;
  if (!at_end() && data_[pos_] == '\n') ++pos_;
  ++line_;
}

std::string RecordReader::read_line(std::size_t max_length) {
  if (at_end()) fail("unexpected end of file");
  const std::size_t start = pos_;
  while (!at_line_end()) {
    // Checked only while another character is waiting, so a line of exactly max_length is
    // accepted.
    if (pos_ - start == max_length) fail("the line is longer than " + std::to_string(max_length));
    ++pos_;
  }
  std::string line = data_.substr(start, pos_ - start);
  consume_line_end();
  return line;
}

void RecordReader::skip_blanks_and_line_ends() {
  while (!at_end()) {
    const char c = data_[pos_];
    if (c == ' ' || c == '\t') {
      ++pos_;
    } else if (c == '\r' || c == '\n') {
      consume_line_end();
    } else {
      break;
    }
  }
}

void RecordReader::consume_item_end() {
  while (!at_end() && (data_[pos_] == ' ' || data_[pos_] == '\t')) ++pos_;
  // Takes one comma at most. In "1,,2" the second comma stays, and the next number read fails on
  // an empty item.
  if (!at_end() && data_[pos_] == ',') ++pos_;
}

std::int16_t RecordReader::read_number_item() {
  skip_blanks_and_line_ends();
  if (at_end()) fail("a number is missing (unexpected end of file)");
  const std::size_t start = pos_;
  while (!at_line_end() && data_[pos_] != ',' && data_[pos_] != ' ' && data_[pos_] != '\t') ++pos_;
  const std::string item = data_.substr(start, pos_ - start);
  std::size_t i = 0;
  if (i < item.size() && (item[i] == '+' || item[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < item.size() && item[i] >= '0' && item[i] <= '9') ++i, ++digits;
  if (i < item.size() && item[i] == '.') {
    ++i;
    while (i < item.size() && item[i] >= '0' && item[i] <= '9') ++i, ++digits;
  }
  // The whole item must be a sign, digits and at most one point. "+.5" passes; ".", "1e5" and
  // "12x" are refused before any conversion.
  if (digits == 0 || i != item.size()) fail("\"" + item + "\" is not a number");
  const double number = text_to_number(item);
  // Over 308 digits read as infinity, which rounding would take for 0.
  if (!std::isfinite(number)) fail(item + " is out of range");
  const long long value = round_half_even(number);
  // The range is checked after rounding: 32767.4 is read as 32767, but 32767.5 rounds to 32768 and
  // is refused.
  if (value < -32768 || value > 32767) fail(item + " is out of range");
  consume_item_end();
  return static_cast<std::int16_t>(value);
}

std::string RecordReader::read_text_item() {
  skip_blanks_and_line_ends();
  if (at_end()) fail("a text is missing (unexpected end of file)");
  std::string value;
  if (data_[pos_] == '"') {
    // A quoted text may hold commas and line breaks, and it ends at the very next quote, as there
    // is no escape.
    const std::size_t close = data_.find('"', pos_ + 1);
    if (close == std::string::npos) fail("a quoted text is not closed");
    value = data_.substr(pos_ + 1, close - pos_ - 1);
    for (const char c : value) {
      if (c == '\n') ++line_;
    }
    pos_ = close + 1;
  } else {
    const std::size_t start = pos_;
    while (!at_line_end() && data_[pos_] != ',') ++pos_;
    // Without quotes, blanks inside the text are kept and only those at its end are dropped.
    value = trim_right(data_.substr(start, pos_ - start));
  }
  consume_item_end();
  return value;
}

// When set, it is asked at each step of a commit, and true makes that step fail.
std::function<bool(CommitStep)> commit_fault;

namespace {

FileKeeper file_keeper;

constexpr const char* kTemporaryMark = ".tmp";

fs::path directory_of(const fs::path& file) {
  return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

bool all_digits(const std::string& text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Writes a temporary file beside the target, flushes it to disk, then renames it over the
// target: the previous version survives any failure on the way. Then the keeper, if any,
// makes the new version last.
void write_through_temporary(const fs::path& target, const std::string& display_name,
                             const std::string& content) {
  const fs::path directory = directory_of(target);
  // A link in the play directory may lead anywhere: it is neither written through nor replaced.
  std::error_code link_error;
  if (!target.has_parent_path() && fs::is_symlink(target, link_error)) {
    throw DataError(display_name +
                    ": is a link, and the programs write no file through a link (remove the link "
                    "to save here)");
  }
  // Whatever a write of this file cut short before (a kill, a power cut) goes first.
  const std::string name = target.filename().string();
  remove_cut_temporaries(directory, [&name](const std::string& of) { return of == name; });
  std::random_device device;
  const fs::path temporary = directory / ("." + name + kTemporaryMark + std::to_string(device()));
  const auto fail = [&](const std::string& what) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    throw DataError(display_name + ": " + what);
  };
  const auto injected = [](CommitStep step) { return commit_fault && commit_fault(step); };
  if (injected(CommitStep::open_temporary)) fail("cannot be written (injected fault)");
  std::FILE* file = open_file(temporary, "wb");
  if (file == nullptr) fail(std::string("cannot be written (") + std::strerror(errno) + ")");
  const bool disk_full = injected(CommitStep::write);
  const std::size_t count = disk_full ? content.size() / 2 : content.size();
  const bool written = std::fwrite(content.data(), 1, count, file) == count && !disk_full;
  const bool flushed = !injected(CommitStep::flush) && flush_to_disk(file);
  const bool closed = std::fclose(file) == 0 && !injected(CommitStep::close);
  if (!written || !flushed || !closed) fail("writing failed (disk full?)");
  std::error_code error;
  if (injected(CommitStep::rename)) error = std::make_error_code(std::errc::io_error);
  if (!error) fs::rename(temporary, target, error);
  if (error) fail("cannot replace the file (" + error.message() + ")");
  if (!file_keeper) return;
  const std::string not_kept = file_keeper({target});
  if (!not_kept.empty()) throw DataError(display_name + ": cannot be kept (" + not_kept + ")");
}

}  // namespace

std::optional<std::string> temporary_target(const std::string& name) {
  const std::size_t mark = name.rfind(kTemporaryMark);
  if (name.size() < 2 || name[0] != '.' || mark == std::string::npos || mark < 2) return {};
  if (!all_digits(name.substr(mark + std::strlen(kTemporaryMark)))) return {};
  return name.substr(1, mark - 1);
}

void remove_cut_temporaries(const fs::path& directory,
                            const std::function<bool(const std::string&)>& written_here) {
  std::error_code error;
  std::vector<fs::path> cut;
  for (const auto& entry : fs::directory_iterator(directory, error)) {
    const std::optional<std::string> target = temporary_target(entry.path().filename().string());
    if (target && written_here(*target) && entry.is_regular_file(error))
      cut.push_back(entry.path());
  }
  for (const fs::path& file : cut) fs::remove(file, error);
}

RecordWriter::RecordWriter(const std::string& name)
    : target_(path_for_writing(name)), display_name_(name) {}

// Does not commit: a writer dropped before commit leaves the file on disk as it was.
RecordWriter::~RecordWriter() = default;

void RecordWriter::item_separator() {
  // The comma goes before each item but the first of a record; end_record resets the flag.
  if (record_open_) content_ += ',';
  record_open_ = true;
}

void RecordWriter::number(std::int16_t value) {
  item_separator();
  content_ += std::to_string(value);
}

void RecordWriter::text(const std::string& value) {
  item_separator();
  content_ += '"';
  // Written without escaping, so the value must not contain a quote, at which read_text_item would
  // end the text.
  content_ += value;
  content_ += '"';
}

void RecordWriter::end_record() {
  content_ += "\r\n";
  record_open_ = false;
}

void RecordWriter::printed_line(const std::string& text) {
  // Leaves record_open_ alone, so an open record must be closed with end_record before a printed
  // line.
  content_ += text;
  content_ += "\r\n";
}

void RecordWriter::printed_number(std::int16_t value) {
  printed_line(num_text(value) + " ");
}

void RecordWriter::commit() {
  write_through_temporary(target_, display_name_, content_);
}

void install_file_keeper(FileKeeper keeper) {
  file_keeper = std::move(keeper);
}

void write_file_atomically(const std::string& name, const std::string& bytes) {
  write_through_temporary(path_for_writing(name), name, bytes);
}

}  // namespace dh
