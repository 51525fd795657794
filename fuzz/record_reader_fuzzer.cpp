// The record reader under every text file: any sequence of reads on any bytes either reads or
// refuses with a DataError, never reads past the end, and always moves on.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "toolkit/files.h"

namespace {

int line_ends_in(const std::string& text) {
  int ends = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
      ++ends;
    }
  }
  return ends;
}

void one_read(dh::RecordReader& reader, std::uint8_t op) {
  switch (op % 3) {
    case 0: {
      const std::string line = reader.read_line();
      if (line.find_first_of("\r\n") != std::string::npos) dh::fuzz::fail("a line holds its end");
      break;
    }
    case 1:
      reader.read_number_item();
      break;
    default:
      reader.read_text_item();
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  dh::fuzz::enter_private_dir();
  FuzzedDataProvider provider(data, size);
  const std::string ops = provider.ConsumeRandomLengthString(64);
  const std::string file = provider.ConsumeRemainingBytesAsString();
  dh::fuzz::write_input("records.txt", reinterpret_cast<const std::uint8_t*>(file.data()),
                        file.size());
  const int most_lines = line_ends_in(file) + 1;

  dh::RecordReader reader("RECORDS.TXT");
  int line = reader.line_number();
  const auto check_line = [&] {
    if (reader.line_number() < line) dh::fuzz::fail("the line number went back");
    if (reader.line_number() > most_lines) dh::fuzz::fail("the line number passed the file");
    line = reader.line_number();
  };
  for (const char op : ops) {
    dh::fuzz::refused_or_read([&] { one_read(reader, static_cast<std::uint8_t>(op)); });
    check_line();
  }
  // Reading line by line reaches the end in at most one read a line.
  for (int reads = 0; !reader.at_end(); ++reads) {
    if (reads > most_lines) dh::fuzz::fail("read_line does not move on");
    dh::fuzz::refused_or_read([&] { reader.read_line(); });
    check_line();
  }
  if (dh::fuzz::refused_or_read([&] { reader.read_line(); })) {
    dh::fuzz::fail("read_line at the end did not refuse");
  }
  return 0;
}
