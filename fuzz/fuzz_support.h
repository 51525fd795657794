// What every fuzzer shares: a private working directory for the readers, the input written
// into it as a file, and a loud failure that libFuzzer records as a crash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "toolkit/platform.h"

namespace dh::fuzz {

// On the first call, moves into a fresh temporary directory that is removed at exit. Give the
// fuzzer absolute paths for its corpus and artifacts.
void enter_private_dir();

// Writes the bytes to the named file in the working directory, replacing it.
void write_input(const std::string& name, const std::uint8_t* data, std::size_t size);

// Reports a broken promise of a reader and aborts, so that libFuzzer keeps the input.
[[noreturn]] void fail(const std::string& what);

// Runs a reader: true when it succeeded, false when it refused the input with a DataError.
// Any other exception is a fault.
template <class Reader>
bool refused_or_read(Reader&& reader) {
  try {
    reader();
    return true;
  } catch (const DataError&) {
    return false;
  } catch (const std::exception& error) {
    fail(std::string("unexpected exception: ") + error.what());
  } catch (const ProgramEnd&) {
    fail("the program ended inside a reader");
  }
}

}  // namespace dh::fuzz
