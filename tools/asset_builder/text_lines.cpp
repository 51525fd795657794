/*
 * Turns a text source into its meaningful lines, each paired with the "file:line: " prefix that a
 * parser puts before its error message, and writes finished text out byte for byte.
 */
#include "tools/asset_builder/text_lines.h"

#include <fstream>
#include <stdexcept>

namespace dh::assets {

std::vector<SourceLine> read_source_lines(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file.string() + ": cannot open");
  std::vector<SourceLine> lines;
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    // Counted before notes and empty lines are skipped, so the number agrees with an editor's.
    ++number;
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) text.pop_back();
    // Only trailing blanks were removed, so a note needs its ';' in the first column.
    if (text.empty() || text[0] == ';') continue;
    lines.push_back({text, file.string() + ":" + std::to_string(number) + ": "});
  }
  return lines;
}

std::string trim_blanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

void write_text_file(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  // Closing flushes the buffer first, so a failed late write still shows up in this test.
  if (!out) throw std::runtime_error(file.string() + ": cannot write");
}

}  // namespace dh::assets
