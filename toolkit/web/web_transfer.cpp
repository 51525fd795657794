/*
 * Moves player files between the play directory and the page. Going out, the play directory is
 * compared with the data package and what differs is handed to the browser as downloads, one after
 * another. Coming in, files staged in the import directory pass the caller's check, are written
 * under the name it returns, and leave the staging area whether taken or refused. Nothing is
 * remembered between calls: the directories themselves are the state, and results reach the player
 * as page messages.
 */
#include "toolkit/web/web_transfer.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "toolkit/files.h"
#include "toolkit/platform.h"
#include "toolkit/text.h"
#include "toolkit/web/web_page.h"
#include "toolkit/web/web_storage.h"

namespace dh::web {

namespace fs = std::filesystem;

namespace {

// No value means the file could not be opened, which stays distinct from an empty file's empty
// string.
std::optional<std::string> read_all(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string file_text(const fs::path& file) {
  std::optional<std::string> text = read_all(file);
  if (!text) throw DataError(file.filename().string() + ": cannot be read");
  return *text;
}

// The data package's file of the same name, ignoring letter case.
std::optional<fs::path> shipped_file(const std::string& name) {
  // With the error code, a missing package directory gives an empty loop and so no match, instead
  // of an exception.
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(kDataDir, error)) {
    if (ascii_lower(entry.path().filename().string()) == ascii_lower(name)) return entry.path();
  }
  return std::nullopt;
}

// One sentence for the page on what became of the file; false when it was refused.
bool bring_back(const std::string& picked, const ImportCheck& check, std::string& said) {
  // The staged file keeps its picked name; the name it gets in the play directory comes from the
  // check.
  const fs::path staged = fs::path(kImportDir) / picked;
  bool taken = false;
  try {
    if (!check) throw DataError("this program takes no files");
    const std::string name = check(staged);
    // The staged text is read in full before the write begins, so a read failure leaves an
    // existing file of that name untouched. The name is relative, so it lands in the working
    // directory.
    write_file_atomically(name, file_text(staged));
    said = picked + " was brought back" + (name == picked ? "" : " as " + name) + ".";
    taken = true;
  } catch (const DataError& error) {
    said = picked + " was not brought back: " + error.what() + ". Nothing was changed.";
  }
  std::error_code ignored;
  // Reached after success and refusal alike, so a refused file is not tried again on the next
  // call.
  fs::remove(staged, ignored);
  return taken;
}

// Where `name` stands among the files to offer first; their count when it is none of them.
std::size_t offer_rank(const std::string& name, const std::vector<std::string>& first) {
  // With two names in the list, a match on the second gives 1 and a file not listed gives 2, which
  // sorts it behind the named ones.
  std::size_t rank = 0;
  while (rank < first.size() && ascii_lower(first[rank]) != ascii_lower(name)) ++rank;
  return rank;
}

}  // namespace

std::vector<fs::path> player_files(const std::vector<std::string>& first) {
  std::vector<fs::path> files;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(kPlayDir, error)) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name[0] == '.' || !entry.is_regular_file(error)) continue;
    const std::optional<fs::path> shipped = shipped_file(name);
    // Contents decide, not dates: a shipped file that was edited and then restored byte for byte
    // is no longer offered.
    if (shipped && read_all(*shipped) == read_all(entry.path())) continue;
    files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end(), [&](const fs::path& a, const fs::path& b) {
    const std::size_t rank_a = offer_rank(a.filename().string(), first);
    const std::size_t rank_b = offer_rank(b.filename().string(), first);
    // Equal ranks fall back to path order, which sorts the unlisted files by name since they share
    // one directory.
    return rank_a != rank_b ? rank_a < rank_b : a < b;
  });
  return files;
}

void offer_player_files(const std::vector<std::string>& first) {
  const std::vector<fs::path> files = player_files(first);
  if (files.empty()) {
    show_page_message("Nothing to download yet: there is no save and no changed map.",
                      MessageKind::info);
    return;
  }
  std::string names;
  for (const fs::path& file : files) {
    const std::string text = file_text(file);
    download_file(file.filename().string(), std::vector<std::uint8_t>(text.begin(), text.end()),
                  "application/octet-stream");
    names += (names.empty() ? "" : ", ") + file.filename().string();
  }
  // Browsers ask before a page starts a second download (or refuse it quietly once told to).
  const std::string several =
      files.size() > 1 ? " If the browser asks, allow this page to download several files." : "";
  show_page_message("Downloaded " + names + "." + several, MessageKind::info);
}

void bring_back_staged_files(const ImportCheck& check) {
  std::vector<std::string> staged;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(kImportDir, error)) {
    // Names are gathered before any file is handled, because bring_back removes entries from this
    // directory and would disturb the iteration.
    staged.push_back(entry.path().filename().string());
  }
  std::sort(staged.begin(), staged.end());
  std::string message;
  bool all_taken = true;
  for (const std::string& picked : staged) {
    std::string said;
    // The call stands left of the && so that it still runs after an earlier refusal; the other way
    // round, later files would be skipped and left staged.
    all_taken = bring_back(picked, check, said) && all_taken;
    message += (message.empty() ? "" : " ") + said;
  }
  if (!message.empty()) {
    show_page_message(message, all_taken ? MessageKind::info : MessageKind::error);
  }
}

void refuse_staged_files() {
  std::error_code ignored;
  fs::remove_all(kImportDir, ignored);
  show_page_message(
      "The program is not running: reload the page, then bring the file back. Nothing was "
      "changed.",
      MessageKind::error);
}

}  // namespace dh::web
