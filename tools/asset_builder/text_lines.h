// Shared reading and writing for the text data sources.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace dh::assets {

struct SourceLine {
  std::string text;   // without its line end
  std::string where;  // "file:line: ", for messages
};

// The lines of a source that are neither empty nor notes (starting with ';'), with trailing
// blanks and carriage returns removed. Throws std::runtime_error when the file cannot be read.
std::vector<SourceLine> read_source_lines(const std::filesystem::path& file);

std::string trim_blanks(const std::string& text);

// Writes the text exactly (binary), throwing std::runtime_error on failure.
void write_text_file(const std::filesystem::path& file, const std::string& text);

}  // namespace dh::assets
