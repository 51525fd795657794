// Whole files written and read back by the tests, and image files made up for them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace dh::test {

// The save of a new game, written out by hand from the save file's table.
extern const char* const kNewGameSave;

// Writes the bytes as the whole file, replacing what was there.
void write_file(const std::filesystem::path& name, const std::string& bytes);

// The whole file's bytes; empty when it cannot be read.
std::string read_file(const std::filesystem::path& name);

// True when the working directory's file system takes two spellings of a name that differ only
// in letter case for one file (Windows, macOS), so that the tests can say what then holds.
bool file_system_ignores_case();

// How many regular files lie directly in the directory.
std::size_t file_count(const std::filesystem::path& dir);

// An image file of width x height pixels, all of the colour: the 7-byte header (marker,
// segment, offset, n), then width x 8, height and the pixels.
std::string image_file(int width, int height, std::uint8_t colour);

}  // namespace dh::test
