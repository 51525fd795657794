#include "toolkit/web/web_transfer.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "toolkit/file_bundle.h"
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

// Where a bundle's files are checked before any of them is taken.
const fs::path kBundleDir = fs::path(kImportDir) / ".bundle";

// A bundle's files, each checked as a file picked alone would be; all are taken or none.
// Returns the names they take in the play directory, in the bundle's order.
std::vector<std::string> bring_back_bundle(const std::string& bytes, const ImportCheck& check) {
  const std::vector<BundledFile> files = unpack_files(bytes);
  std::error_code error;
  fs::create_directories(kBundleDir, error);
  std::vector<std::string> names;
  for (const BundledFile& file : files) {
    // Staged as the page stages a picked file: in memory only, never kept in the storage.
    std::ofstream out(kBundleDir / file.name, std::ios::binary | std::ios::trunc);
    out << file.bytes;
    out.close();
    if (!out) throw DataError(file.name + " in it could not be staged");
    try {
      names.push_back(check(kBundleDir / file.name));
    } catch (const DataError& refused) {
      throw DataError(file.name + " in it: " + refused.what());
    }
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    write_file_atomically(names[i], files[i].bytes);
  }
  return names;
}

// One sentence for the page on what became of the file; false when it was refused.
bool bring_back(const std::string& picked, const ImportCheck& check, std::string& said) {
  const fs::path staged = fs::path(kImportDir) / picked;
  bool taken = false;
  try {
    if (!check) throw DataError("this program takes no files");
    const std::string text = file_text(staged);
    if (is_file_bundle(text)) {
      const std::vector<std::string> names = bring_back_bundle(text, check);
      std::string list;
      for (std::size_t i = 0; i < names.size(); ++i) {
        list += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
      }
      said =
          picked + " was brought back" + (names.empty() ? " (it held no file)" : ": " + list) + ".";
    } else {
      const std::string name = check(staged);
      write_file_atomically(name, text);
      said = picked + " was brought back" + (name == picked ? "" : " as " + name) + ".";
    }
    taken = true;
  } catch (const DataError& error) {
    said = picked + " was not brought back: " + error.what() + ". Nothing was changed.";
  }
  std::error_code ignored;
  fs::remove(staged, ignored);
  fs::remove_all(kBundleDir, ignored);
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
  // One file, so a browser that allows a page one download at a time hands over everything.
  std::vector<BundledFile> bundled;
  std::string names;
  for (const fs::path& file : files) {
    bundled.push_back({file.filename().string(), file_text(file)});
    names += (names.empty() ? "" : ", ") + file.filename().string();
  }
  const std::string bundle = pack_files(bundled);
  download_file(kBundleDownloadName, std::vector<std::uint8_t>(bundle.begin(), bundle.end()),
                "text/plain");
  show_page_message("Downloaded " + std::string(kBundleDownloadName) + ", which holds " + names +
                        ". \"Bring back a file\" takes it whole.",
                    MessageKind::info);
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
