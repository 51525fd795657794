#include "toolkit/file_bundle.h"

#include <charconv>
#include <set>

#include "toolkit/platform.h"

namespace dh {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kLongestName = 64;

bool plain_name(std::string_view name) {
  if (name.empty() || name.size() > kLongestName || name[0] == '.') return false;
  for (const char c : name) {
    const auto code = static_cast<unsigned char>(c);
    if (code <= ' ' || code >= 127 || c == '/' || c == '\\' || c == ':') return false;
  }
  return true;
}

// Reads the bundle line by line from `at`, which moves past what was read.
class BundleReader {
 public:
  explicit BundleReader(std::string_view bytes) : bytes_(bytes) {}

  std::string_view line() {
    const std::size_t end = bytes_.find(kLineEnd, at_);
    if (end == std::string_view::npos) fail("it is cut short");
    const std::string_view text = bytes_.substr(at_, end - at_);
    at_ = end + kLineEnd.size();
    return text;
  }

  std::string_view take(std::size_t size) {
    if (bytes_.size() - at_ < size + kLineEnd.size()) fail("it is cut short");
    const std::string_view taken = bytes_.substr(at_, size);
    at_ += size;
    if (bytes_.substr(at_, kLineEnd.size()) != kLineEnd) fail("a file's size is wrong");
    at_ += kLineEnd.size();
    return taken;
  }

  bool at_end() const { return at_ == bytes_.size(); }

  [[noreturn]] static void fail(const std::string& why) {
    throw DataError("the file of saves and maps is damaged: " + why);
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

}  // namespace

bool is_file_bundle(std::string_view bytes) {
  return bytes.substr(0, kBundleFirstLine.size() + kLineEnd.size()) ==
         std::string(kBundleFirstLine) + std::string(kLineEnd);
}

std::string pack_files(const std::vector<BundledFile>& files) {
  std::string out = std::string(kBundleFirstLine) + std::string(kLineEnd);
  for (const BundledFile& file : files) {
    out += "file " + file.name + " " + std::to_string(file.bytes.size()) + std::string(kLineEnd);
    out += file.bytes + std::string(kLineEnd);
  }
  return out + "end" + std::string(kLineEnd);
}

std::vector<BundledFile> unpack_files(std::string_view bytes) {
  if (!is_file_bundle(bytes)) BundleReader::fail("it does not begin as one");
  BundleReader reader(bytes);
  reader.line();
  std::vector<BundledFile> files;
  std::set<std::string> names;
  for (;;) {
    const std::string_view line = reader.line();
    if (line == "end") break;
    const std::size_t blank = line.rfind(' ');
    if (line.substr(0, 5) != "file " || blank < 5) BundleReader::fail("a line is not a file's");
    const std::string_view name = line.substr(5, blank - 5);
    const std::string_view size_text = line.substr(blank + 1);
    std::size_t size = 0;
    const auto [end, error] =
        std::from_chars(size_text.data(), size_text.data() + size_text.size(), size);
    if (error != std::errc() || end != size_text.data() + size_text.size()) {
      BundleReader::fail("a file's size is no number");
    }
    if (!plain_name(name)) BundleReader::fail("\"" + std::string(name) + "\" is no file name");
    if (!names.insert(std::string(name)).second) {
      BundleReader::fail(std::string(name) + " is in it twice");
    }
    files.push_back({std::string(name), std::string(reader.take(size))});
  }
  if (!reader.at_end()) BundleReader::fail("something follows its end");
  return files;
}

}  // namespace dh
