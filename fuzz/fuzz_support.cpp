/*
 * Gives the fuzzers a scratch directory, input files in it and a way to abort with a message.
 * Names passed to write_input are relative, so enter_private_dir has to run first.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace dh::fuzz {

namespace {

std::filesystem::path private_dir;

void remove_private_dir() {
  // The error_code overloads keep a failed cleanup from throwing during exit.
  std::error_code ignored;
  std::filesystem::current_path("/", ignored);
  std::filesystem::remove_all(private_dir, ignored);
}

}  // namespace

void enter_private_dir() {
  // Called for each input, but only the first call makes a directory.
  if (!private_dir.empty()) return;
  std::string pattern = (std::filesystem::temp_directory_path() / "drifthaul-fuzz-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) fail("cannot make a temporary directory");
  private_dir = pattern;
  std::filesystem::current_path(private_dir);
  std::atexit(remove_private_dir);
}

void write_input(const std::string& name, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // Flushing brings out errors that buffering would hide until the destructor.
  if (!out.flush()) fail("cannot write the input file " + name);
}

void fail(const std::string& what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
  std::abort();
}

}  // namespace dh::fuzz
