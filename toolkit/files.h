// Files of the working directory: names matched without regard to letter case, reading with
// bounds, and writes that replace a file only once they are complete.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dh {

// File names as this system matches them: ASCII letters of either case are the same.
bool same_name_ignoring_case(const std::string& a, const std::string& b);

// The game's installed data, read in place: the working (play) directory then holds only the
// player's own files. A name for which players_only holds (a save) is read from the play
// directory alone. A name found in both is read from the play directory only when
// players_own(file here, installed file) holds (a map the player made or edited); any other
// name found in both is read from the data directory, and a name found in one of them only is
// read from there (a data file the install lacks).
struct InstalledData {
  std::filesystem::path dir;
  std::function<bool(const std::string& name)> players_only;
  std::function<bool(const std::filesystem::path& here, const std::filesystem::path& installed)>
      players_own;
};
// Sets where the data lies; without one (the default: the headless runner, the tests, a program
// started in a folder of data) everything is read from the working directory.
void read_data_from(std::optional<InstalledData> data);
std::optional<std::filesystem::path> installed_data_dir();

// The file to read for a name: the existing file whose name matches, ignoring letter case, in
// the working directory or the installed data directory (InstalledData says which); of several
// such files in one directory the one whose name sorts first in byte order, whatever the
// spelling asked. A name with a folder is taken as the path it is.
std::optional<std::filesystem::path> find_file(const std::string& name);
// The path to write for a name: the existing file of any letter case in the working directory,
// else the name itself; never a file of the installed data.
std::filesystem::path path_for_writing(const std::string& name);

// All bytes of a file, at most max_bytes; DataError when the file is missing or unreadable.
std::vector<std::uint8_t> read_file_bytes(const std::string& name, std::size_t max_bytes);
// DataError naming the file when it is missing or holds fewer than `size` bytes: a data file
// that is used only whole (a font) is checked before it is loaded.
void require_whole_file(const std::string& name, std::size_t size);

// Reads a text file in the record form: lines ended by CR LF (a lone LF is taken as well),
// items separated by commas. Every error is a DataError naming the file and the line.
class RecordReader {
 public:
  explicit RecordReader(const std::string& name);  // DataError when missing or too large
  // Reads only the file's first prefix_bytes; whatever lies beyond is never read, so a file of
  // any length is accepted. DataError when missing.
  RecordReader(const std::string& name, std::size_t prefix_bytes);

  // The rest of the current line without its end; DataError at the end of the file, or when the
  // line runs on past max_length characters.
  std::string read_line(std::size_t max_length = std::string::npos);
  // Skips blanks and line ends; an optional sign, digits and a decimal part up to a blank, a
  // comma or the line end; rounded to 16 bits. DataError when missing, malformed or out of
  // the signed 16-bit range. The comma after it, if any, is consumed.
  std::int16_t read_number_item();
  // Skips blanks and line ends; a quoted text runs to the next quote, otherwise to the next
  // comma or line end less trailing blanks. DataError at the end of the file or for an
  // unterminated quote. The comma after it, if any, is consumed.
  std::string read_text_item();

  bool at_end() const;
  int line_number() const { return line_; }
  const std::string& name() const { return name_; }
  [[noreturn]] void fail(const std::string& what) const;

 private:
  void skip_blanks_and_line_ends();
  bool at_line_end() const;
  void consume_line_end();
  void consume_item_end();

  std::string name_;
  std::string data_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

// A backend whose disk does not last by itself (the browser's) installs a keeper, run after
// every complete write of a file that holds the player's work. It returns the empty text once
// the files are kept, or in words why they could not be; the write then fails as a failed
// write does. There is none on the desktop.
using FileKeeper = std::function<std::string(const std::vector<std::filesystem::path>&)>;
void install_file_keeper(FileKeeper keeper);

// The file a write's temporary stands for: "notes.txt" for ".notes.txt.tmp123" (a dot,
// the name, ".tmp" and digits); nothing for a name of any other form.
std::optional<std::string> temporary_target(const std::string& name);
// Removes the temporaries in `directory` that writes cut short left (a kill, a power cut), of
// the files for which written_here holds: a program passes the files it writes, never touching
// those of another program writing there at the same time.
void remove_cut_temporaries(const std::filesystem::path& directory,
                            const std::function<bool(const std::string&)>& written_here);

// Writes bytes through a temporary file beside the target (an existing file of any letter
// case, else the name), renamed over it only once complete, then runs the keeper. Every
// failure throws DataError naming the file; the previous version then stays. Temporaries of
// the same file that an earlier write cut short are removed first. A file of the working
// directory (a name without a folder: the play directory's) that is a symbolic link is refused
// with a DataError saying so; the link and what it leads to stay as they are.
void write_file_atomically(const std::string& name, const std::string& bytes);

// Writes a text file through a temporary file beside it, renamed over the target by commit().
// Nothing changes on disk unless commit() succeeds; every failure throws DataError.
class RecordWriter {
 public:
  explicit RecordWriter(const std::string& name);
  ~RecordWriter();

  // Record form: numbers without blanks, texts in double quotes, single commas, CR LF.
  void number(std::int16_t value);
  void text(const std::string& value);
  void end_record();
  // Printed-line form: a text unchanged, or num_text of a number and one blank; then CR LF.
  void printed_line(const std::string& text);
  void printed_number(std::int16_t value);

  void commit();
  const std::filesystem::path& target() const { return target_; }  // the file written
  const std::string& content() const { return content_; }          // the bytes so far

 private:
  void item_separator();

  std::filesystem::path target_;
  std::string display_name_;
  std::string content_;
  bool record_open_ = false;
};

}  // namespace dh
